/*
 * Checks the rules for asset names without opening a bundle. CheckAssetName throws an AssetError
 * that quotes the name and gives the reason, while AssetNameProblem reports the same kind of
 * finding as an optional that is empty for an acceptable name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetError.h"
#include "platform/assets/AssetName.h"

namespace {

using namespace std::string_literals;

TEST(AssetNameTest, RefusesNamesThatCouldLeaveTheFolderAndSaysWhy) {
    struct Case {
        // A std::string is needed here because one name contains a NUL; the expected message shows
        // it escaped and can stay a plain literal.
        std::string name;
        const char* message;
    };
    const Case cases[] = {
        {"", R"(Refused asset name "": it is empty)"},
        {"../secret.txt", R"(Refused asset name "../secret.txt": it has a '..' path element)"},
        {"Levels/../../x", R"(Refused asset name "Levels/../../x": it has a '..' path element)"},
        {"./x.json", R"(Refused asset name "./x.json": it has a '.' path element)"},
        {"/etc/passwd", R"(Refused asset name "/etc/passwd": it is an absolute path)"},
        {"Levels\\x.json", R"(Refused asset name "Levels\\x.json": it contains a backslash)"},
        {"C:/x.json", R"(Refused asset name "C:/x.json": it contains ':' (a drive letter or a scheme))"},
        {"a\0b.json"s, R"(Refused asset name "a\x00b.json": it contains a NUL byte)"},
        {"Levels//x.json", R"(Refused asset name "Levels//x.json": it has an empty path element)"},
        {"Levels/", R"(Refused asset name "Levels/": it has an empty path element)"},
    };
    for (const Case& c : cases) {
        try {
            // The second argument is the word that appears in the message, as in "Refused asset
            // name".
            Platform::CheckAssetName(c.name, "asset");
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const Platform::AssetError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(AssetNameTest, AcceptsPlainRelativePaths) {
    // Dots are refused only when they make up a whole path element, so "..hidden" and "c.d.e"
    // pass.
    for (const char* name : {"x", "Level_03.json", "Levels/Level_03.json", "a/b/c.d.e", "..hidden", "name with spaces"})
        EXPECT_FALSE(Platform::AssetNameProblem(name).has_value()) << name;
}

} // namespace
