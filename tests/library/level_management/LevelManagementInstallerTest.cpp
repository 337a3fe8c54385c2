/*
 * Covers the installer's settings field when it names a file instead of holding the settings
 * itself. One test lets the level-list tool fill such a file and plays through the result; the
 * other passes fields that cannot be used and expects opening the game to fail with a message
 * naming the cause. The game scene is written by hand through GameScene, because OpenGame would
 * embed the settings.
 */
#include <gmock/gmock.h>

#include "LevelManagementFixture.h"
#include "level_list_builder/LevelListBuilder.h"
#include "platform/core/DataFileError.h"

namespace LevelManagementTests {
namespace {

using testing::HasSubstr;

class LevelManagementInstallerTest : public LevelManagementFixture {};

// The settings file the level-list tool fills, named by the installer, gives the game its levels.
TEST_F(LevelManagementInstallerTest, ASettingsFileWrittenByTheLevelListToolGivesTheGameItsLevels) {
    // Neither the order of writing nor plain text order, which puts "Level10" before "Level2",
    // matches the order expected at the end.
    for (const char* name : {"Level10", "Level2", "Level1"})
        WriteDataFile("Levels/" + std::string(name) + ".json", LevelScene());
    WriteDataFile("Settings/Levels.json", R"({"levelSceneFolderPath": ["Levels"]})");
    // The tool rewrites the settings file in place, so it must run after the level scenes exist
    // and before the game reads the file.
    Tools::LevelListBuilder::Build(DataPath() / "Settings/Levels.json", DataPath());
    WriteDataFile("Scenes/Game.json", GameScene(R"("Settings/Levels.json")"));
    Platform::SceneManager::Of(GetEngine())
        .SetBuildList({"Scenes/Game.json", "Levels/Level1.json", "Levels/Level2.json", "Levels/Level10.json"});

    auto& controller = OpenGameScene();
    std::vector<std::string> played;
    for (int i = 0; i < 3; ++i) {
        auto load = controller.LoadCurrentLevel();
        ASSERT_TRUE(Settles(load));
        ASSERT_TRUE(load.IsResolved()) << ErrorOf(load);
        played.push_back(ValueOf(load)->LevelName());
        controller.IncreaseLevel();
        // Moving on and unloading ends the round, so the next load takes the following entry with
        // no level left open.
        ASSERT_TRUE(Settles(controller.UnloadAllLevels()));
    }
    EXPECT_THAT(played, testing::ElementsAre("Level1", "Level2", "Level10"));
}

TEST_F(LevelManagementInstallerTest, ASettingsFileThatIsMissingBadOrOutsideTheDataIsRefusedByName) {
    WriteDataFile("Settings/Bad.json", R"({"orderedLevels": 3})");
    struct Case {
        std::string field; // JSON text
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"("Settings/Missing.json")", "Settings/Missing.json"},
        {R"("Settings/Bad.json")", "Settings/Bad.json at $.orderedLevels: expected an array"},
        {R"("../outside.json")", "'../outside.json' is not a safe data path"},
        {"7", "expected the settings or the data path of a settings file"},
    };
    // Only the game scene is listed, since opening it is expected to fail before a level is
    // wanted.
    Platform::SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Game.json"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteDataFile("Scenes/Game.json", GameScene(c.field));
        try {
            OpenGameScene();
            ADD_FAILURE() << "the game opened";
        } catch (const Platform::DataFileError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // A refused game must leave no scene behind; the next case opens one under the same name.
        EXPECT_EQ(GetEngine().FindScene("Game"), nullptr);
    }
}

} // namespace
} // namespace LevelManagementTests
