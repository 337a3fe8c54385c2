/*
 * Checks what a store of parsed JSON files hands out once a file breaks. A caller reads a file,
 * builds from the document and calls Keep when that build worked; a later read of the broken file
 * then returns the kept document, with the cause in brokenBecause. With nothing kept, the read
 * throws instead. LastGood serves the other failure, a file that parses but cannot be built from.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "TextFiles.h"
#include "platform/core/DataFileError.h"
#include "platform/core/LastGoodJsonFiles.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

class LastGoodJsonFilesTest : public ::testing::Test {
protected:
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary | std::ios::trunc) << text; }

    TestSupport::TempFolder folder_;
    std::filesystem::path file_ = folder_.Path() / "Level.json";
    LastGoodJsonFiles files_;
};

struct BreakingCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> breakFile;
    const char* reason;
};

TEST_F(LastGoodJsonFilesTest, AFileMadeUnusableHandsOutItsLastGoodVersionWithTheReason) {
    const BreakingCase cases[] = {
        {"cut short", [](const auto& file) { std::ofstream(file, std::ios::trunc) << R"({"name": )"; },
         "Level.json: not valid JSON"},
        {"emptied", [](const auto& file) { std::ofstream(file, std::ios::trunc); }, "Level.json: not valid JSON"},
        {"removed", [](const auto& file) { std::filesystem::remove(file); }, "Level.json: cannot be opened"},
    };
    for (const BreakingCase& c : cases) {
        // The previous pass left the file broken or gone, so each pass first puts a readable one
        // back.
        Write(R"({"name": "good"})");
        const auto good = files_.Read(file_, "Level.json");
        ASSERT_TRUE(good.brokenBecause.empty()) << c.name;
        // Reading alone sets no fallback; Keep does. The passes share files_ and one path, so this
        // replaces the version kept by the pass before.
        files_.Keep(file_, good.document);

        c.breakFile(file_);
        const auto broken = files_.Read(file_, "Level.json");
        // Both are pointers, so this asks for the very document that was kept, not an equal copy.
        EXPECT_EQ(broken.document, good.document) << c.name;
        EXPECT_THAT(broken.brokenBecause, HasSubstr(c.reason)) << c.name;
    }
}

TEST_F(LastGoodJsonFilesTest, WithoutAGoodVersionABrokenFileFailsAndAVersionThatFailedToBuildFallsBack) {
    Write(R"({"name": )");
    EXPECT_THROW(files_.Read(file_, "Level.json"), DataFileError) << "nothing to fall back to";

    Write(R"({"name": "first"})");
    const auto first = files_.Read(file_, "Level.json").document;
    files_.Keep(file_, first);
    Write(R"({"name": "second"})");
    const auto second = files_.Read(file_, "Level.json").document;
    EXPECT_TRUE(TestSupport::SameJsonAt(*second, "/name", R"("second")")) << "a rewrite is read as it is now";
    // The second version failed to build, so it was never kept.
    EXPECT_EQ(files_.LastGood(file_, second), first);
    EXPECT_EQ(files_.LastGood(file_, first), nullptr) << "a version cannot replace itself";
}

} // namespace
