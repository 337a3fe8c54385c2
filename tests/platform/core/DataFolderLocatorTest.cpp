/*
 * Checks where the game looks for its data folder: beside the executable by default, or at the
 * folder named by an environment variable. The variable belongs to the whole process, so tests
 * that depend on it hold a scoped override that restores the previous state on exit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/core/DataFolderLocator.h"

namespace PlatformTests {
namespace {

namespace fs = std::filesystem;
using Platform::DataFolderLocator;

// Sets the override for one test and puts back what was there.
class DataOverride {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not stay valid after setenv. Passing nullopt removes the variable for the scope.
    explicit DataOverride(const std::optional<std::string>& value) {
        if (const char* old = std::getenv(DataFolderLocator::kEnvironmentVariable)) old_ = old;
        if (value) {
            setenv(DataFolderLocator::kEnvironmentVariable, value->c_str(), 1);
        } else {
            unsetenv(DataFolderLocator::kEnvironmentVariable);
        }
    }
    ~DataOverride() {
        if (old_) {
            setenv(DataFolderLocator::kEnvironmentVariable, old_->c_str(), 1);
        } else {
            unsetenv(DataFolderLocator::kEnvironmentVariable);
        }
    }

private:
    // Empty means the variable was not set at all, which the destructor restores by unsetting it
    // rather than by setting an empty value.
    std::optional<std::string> old_;
};

TEST(DataFolderLocatorTest, LooksBesideAnInstalledAndABuildTreeExecutable) {
    // The search starts at the folder above the executable's own: from /opt/game/bin it tries
    // /opt/game/share first, then one level higher, /opt/share.
    EXPECT_EQ(DataFolderLocator::CandidatesBeside("/opt/game/bin/tossmark"),
              (std::vector<fs::path>{"/opt/game/share/tossmark", "/opt/share/tossmark"}));
    EXPECT_EQ(DataFolderLocator::CandidatesBeside("/src/build/dev/tools/level_list_builder/tool"),
              (std::vector<fs::path>{"/src/build/dev/tools/share/tossmark", "/src/build/dev/share/tossmark"}));
}

TEST(DataFolderLocatorTest, FindsTheBuildTreesDataFromTheRunningExecutable) {
    // Without this, a variable set in the developer's shell would decide the result.
    DataOverride none(std::nullopt);
    const fs::path found = DataFolderLocator::Find();
    EXPECT_EQ(found.filename(), "tossmark");
    EXPECT_TRUE(fs::exists(found / "_Game" / "Scenes" / "Game.json")) << found;
    EXPECT_EQ(found, DataFolderLocator::CandidatesBeside(DataFolderLocator::RunningExecutable()).at(0));
}

TEST(DataFolderLocatorTest, TheEnvironmentNamesAnotherFolderAndAnythingElseIsRefused) {
    TestSupport::TempFolder temp;
    {
        DataOverride folder(temp.Path().string());
        EXPECT_EQ(DataFolderLocator::Find(), temp.Path());
    }
    std::ofstream(temp.Path() / "file") << "x";
    for (const fs::path& bad : {temp.Path() / "missing", temp.Path() / "file"}) {
        DataOverride override(bad.string());
        try {
            DataFolderLocator::Find();
            // Reached only if Find returned normally, which would mean the bad path was accepted.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "the game's data folder '" + bad.string() + "' (named by TOSSMARK_DATA) is not a folder");
        }
    }
}

} // namespace
} // namespace PlatformTests
