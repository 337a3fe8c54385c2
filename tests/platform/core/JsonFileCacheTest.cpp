/*
 * Checks a cache that keeps a parsed JSON document and hands it out again while the file's content
 * is unchanged. One file is rewritten, broken, deleted and restored in turn, with the same cache
 * throughout, so each step depends on the one before it.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "TextFiles.h"
#include "platform/core/DataFileError.h"
#include "platform/core/JsonFileCache.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

class JsonFileCacheTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
        return file_;
    }
    // Gives the error text, or "read" on success, so that a failure and an unexpected success are
    // both visible in a comparison.
    std::string ReadError() {
        try {
            cache_.Read(file_, "Level.json");
        } catch (const DataFileError& e) {
            return e.what();
        }
        return "read";
    }

    TestSupport::TempFolder folder_;
    std::filesystem::path file_ = folder_.Path() / "Level.json";
    JsonFileCache cache_;
};

TEST_F(JsonFileCacheTest, TheKeptDocumentIsHandedOutOnlyWhileTheFileHasTheSameBytes) {
    const auto first = cache_.Read(Write(R"({"name": "A"})"), "Level.json");
    // The returned handles are compared, not the contents: both must refer to the same document.
    EXPECT_EQ(cache_.Read(file_, "Level.json"), first) << "the same bytes are not parsed again";

    // Same length, different bytes: a check of sizes or times alone would miss it.
    const auto changed = cache_.Read(Write(R"({"name": "B"})"), "Level.json");
    EXPECT_TRUE(TestSupport::SameJsonAt(*changed, "/name", R"("B")"));
    EXPECT_TRUE(TestSupport::SameJsonAt(*first, "/name", R"("A")")) << "a document handed out stays as it was";

    // A broken or missing file must be reported, even though the cache still has an earlier good
    // document for that path.
    Write(R"({"name": )");
    EXPECT_THAT(ReadError(), HasSubstr("Level.json: not valid JSON"));
    std::filesystem::remove(file_);
    EXPECT_EQ(ReadError(), "Level.json: cannot be opened");

    // Earlier failures must not stick: the restored file can be read again.
    EXPECT_TRUE(TestSupport::SameJsonAt(*cache_.Read(Write(R"({"name": "B"})"), "Level.json"), "/name", R"("B")"));
}

} // namespace
