/*
 * Pins down which folders UserDataFolderCheck::Verify refuses, which it accepts and what it leaves
 * on disk. Each row of bad folders builds its folder inside a temp folder of its own and gives the
 * text the error must hold, and one parameterized test runs them all. Two plain tests cover
 * folders that must pass: those where writing will fail later, and a missing one that Verify makes
 * itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "UserDataFolderCheck.h"
#include "platform/storage/KeyValueStore.h"

namespace AppTests {
namespace {

namespace fs = std::filesystem;
using Tossmark::App::UserDataFolderCheck;

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

struct BadFolderCase {
    // Becomes the tail of the test's name through the lambda at the end of the table, so it must
    // be unique and hold only letters, digits or underscores.
    const char* name;
    // Makes the bad folder below `temp` and returns it.
    std::function<fs::path(const fs::path& temp)> make;
    // Looked for as a substring of the error's text, so it need not be the whole message.
    const char* says;
};

class UserDataFolderCheckTest : public ::testing::TestWithParam<BadFolderCase> {
protected:
    TestSupport::TempFolder temp_;
};

TEST_P(UserDataFolderCheckTest, RefusesTheFolderNamingItAndWhatIsWrong) {
    const fs::path folder = GetParam().make(temp_.Path());
    try {
        UserDataFolderCheck::Verify(folder);
        // Reached only when Verify did not throw.
        FAIL() << "accepted " << folder;
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("cannot keep saved games in '" + folder.string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, UserDataFolderCheckTest,
                         ::testing::Values(BadFolderCase{"AFile",
                                                         [](const fs::path& temp) {
                                                             Touch(temp / "saves");
                                                             return temp / "saves";
                                                         },
                                                         "it is a file, not a folder"},
                                           BadFolderCase{"BelowAFile",
                                                         [](const fs::path& temp) {
                                                             // A file stands where a parent folder is needed, so
                                                             // making `saves/mine` fails with the system's own
                                                             // "Not a directory", which the message must pass on.
                                                             Touch(temp / "saves");
                                                             return temp / "saves" / "mine";
                                                         },
                                                         "the folder cannot be made (Not a directory)"}),
                         [](const ::testing::TestParamInfo<BadFolderCase>& row) {
                             return std::string(row.param.name);
                         });

// Folders the store copes with itself (it plays on in memory and says why) are not refused here.
TEST(UserDataFolderCheck, LeavesUnwritableFoldersAndStoresToTheStore) {
    TestSupport::TempFolder temp;
    // Puts a folder where the store's file belongs, so the store could not open it as a file.
    fs::create_directories(temp.Path() / "saves" / Platform::KeyValueStore::kFileName);
    EXPECT_NO_THROW(UserDataFolderCheck::Verify(temp.Path() / "saves"));
    // sysfs refuses new files even to root, so this holds whoever runs the tests.
    EXPECT_NO_THROW(UserDataFolderCheck::Verify("/sys"));
}

TEST(UserDataFolderCheck, MakesAMissingFolderAndLeavesNothingBehindInIt) {
    TestSupport::TempFolder temp;
    const fs::path folder = temp.Path() / "new" / "saves";
    UserDataFolderCheck::Verify(folder);
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    // A store file that is already there must come through the check with its content unchanged,
    // so a check that truncated it would fail here.
    Touch(folder / Platform::KeyValueStore::kFileName);
    EXPECT_NO_THROW(UserDataFolderCheck::Verify(folder));
    std::ifstream kept(folder / Platform::KeyValueStore::kFileName);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "x");
}

} // namespace
} // namespace AppTests
