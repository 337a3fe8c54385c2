/*
 * Checks the data side of level management without an engine: how a level entry gets its names,
 * how it is cloned, and how the settings are read from JSON. Reading goes through a FieldReader
 * that records a place such as "$.orderedLevels[1]", and RejectUnread then refuses fields that no
 * reader asked for. Generated levels need their type registered first; they are read into their
 * own list, and ordered entries refer to them by name.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "library/level_management/GeneratedLevelTypes.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/DataFileError.h"
#include "platform/core/JsonFile.h"

namespace {

using namespace Vornkit::Assembly::LevelManagement;

TEST(LevelWrapperTest, ASceneLevelIsNamedAfterItsFileAndClonesWithoutItsIndex) {
    // The name is the file name without folder and extension: "_Game/Scenes/Levels/Level03.json"
    // gives "Level03".
    LevelWrapper level("_Game/Scenes/Levels/Level03.json");
    level.SetLevelIndex(3);
    level.SetRepeatInfinitely(true);
    level.SetEnabledOnSecondPlaythrough(false);
    EXPECT_EQ(level.SceneName(), "Level03");
    EXPECT_EQ(level.LevelName(), "Level03");
    EXPECT_TRUE(level.IsSceneLevel());
    EXPECT_TRUE(level.IsConstructed());
    // The progression counts from one while the index counts from zero, so index 3 gives 4.
    EXPECT_EQ(level.LevelProgression(), 4);

    const LevelWrapper copy = level.Clone();
    // The index belongs to a place in the list, so a clone starts again at 0 while the path and
    // the flags are carried over.
    EXPECT_EQ(copy.LevelIndex(), 0);
    EXPECT_EQ(copy.ScenePath(), level.ScenePath());
    EXPECT_TRUE(copy.RepeatInfinitely());
    EXPECT_FALSE(copy.EnabledOnSecondPlaythrough());
}

TEST(LevelWrapperTest, AGeneratedLevelTakesTheAssetsName) {
    auto generated = std::make_shared<AbstractGeneratedLevel>();
    generated->SetName("Endless");
    // The two names differ on purpose: the level is called after the generated level, while the
    // scene that hosts it keeps the name passed in.
    const LevelWrapper level(generated, "Generated");
    EXPECT_TRUE(level.IsGeneratedLevel());
    EXPECT_EQ(level.LevelName(), "Endless");
    EXPECT_EQ(level.SceneName(), "Generated");
}

TEST(LevelManagementSettingsTest, ReadsTheOrderedListFromData) {
    // The second entry leaves out its path and flags, which shows that those fields may be
    // missing.
    const auto json = Platform::JsonFile::ParseShared(R"({"repeatRandomized": true, "orderedLevels": [
        {"sceneName": "Level01", "scenePath": "_Game/Scenes/Levels/Level01.json", "isConstructed": true},
        {"sceneName": "Level02", "enabledOnSecondPlaythrough": false, "levelIndex": 1}]})",
                                                      "LevelManagementSettings.json");
    LevelManagementSettings settings;
    Platform::FieldReader fields(*json, "LevelManagementSettings.json", "$", nullptr);
    settings.ReadFields(fields);
    // Has to follow ReadFields: whatever has not been read by now counts as unknown and is
    // refused.
    fields.RejectUnread();
    EXPECT_TRUE(settings.RepeatRandomized());
    ASSERT_EQ(settings.OrderedLevels().size(), 2u);
    EXPECT_EQ(settings.OrderedLevels()[1].SceneName(), "Level02");
    EXPECT_FALSE(settings.OrderedLevels()[1].EnabledOnSecondPlaythrough());
    // The JSON does not mention the folder, so this is the default that the settings start with.
    EXPECT_EQ(settings.LevelSceneFolderPath(), std::vector<std::string>{"_Game/Scenes/Levels"});

    const auto bad = Platform::JsonFile::ParseShared(R"({"orderedLevels": [{"levelIndex": "two"}]})", "S.json");
    LevelManagementSettings other;
    Platform::FieldReader badFields(*bad, "S.json", "$", nullptr);
    // "two" is text where a number is expected; the wrong type throws instead of leaving the index
    // at a default.
    EXPECT_THROW(other.ReadFields(badFields), Platform::DataFileError);
}

// A game's generated level with data of its own.
class MazeLevel : public AbstractGeneratedLevel {
public:
    int width = 0;
    // The base class reads the common fields and this class adds its own. A field that neither
    // asks for is refused as unknown, so new data must be read here as well. "width" may be left
    // out, as "Maze B" does below.
    void ReadFields(Platform::FieldReader& fields) override {
        AbstractGeneratedLevel::ReadFields(fields);
        fields("width", width);
    }
};

class GeneratedLevelsInDataTest : public ::testing::Test {
protected:
    // The registry is static and outlives the test object, so the destructor takes the type out
    // again and other tests do not see it.
    GeneratedLevelsInDataTest() { GeneratedLevelTypes::Register<MazeLevel>("MazeLevel"); }
    ~GeneratedLevelsInDataTest() override { GeneratedLevelTypes::Remove("MazeLevel"); }

    // Follows the full order of a strict read, fields first and the check for leftovers last, so
    // that a misspelled field throws instead of being ignored.
    static LevelManagementSettings Read(const std::string& text) {
        const auto json = Platform::JsonFile::ParseShared(text, "LevelManagementSettings.json");
        LevelManagementSettings settings;
        Platform::FieldReader fields(*json, "LevelManagementSettings.json", "$", nullptr);
        settings.ReadFields(fields);
        fields.RejectUnread();
        return settings;
    }
};

TEST_F(GeneratedLevelsInDataTest, GeneratedLevelsAreReadByTheirRegisteredTypeAndNamedByTheList) {
    const LevelManagementSettings settings = Read(R"({"generatedLevelScenePath": "_Game/Scenes/Generated.json",
        "generatedLevels": [{"type": "MazeLevel", "name": "Maze A", "width": 7},
                            {"type": "MazeLevel", "name": "Maze B", "enable": false}],
        "orderedLevels": [
          {"sceneName": "Level01", "scenePath": "_Game/Scenes/Levels/Level01.json", "isConstructed": true},
          {"generatedLevel": "Maze B", "sceneName": "Generated", "isConstructed": true, "repeatInfinitely": true}]})");
    ASSERT_EQ(settings.OrderedLevels().size(), 2u);
    EXPECT_TRUE(settings.OrderedLevels()[0].IsSceneLevel());
    // The entry holds only the name "Maze B"; reading the list has replaced it with the generated
    // level of that name.
    const LevelWrapper& generated = settings.OrderedLevels()[1];
    ASSERT_TRUE(generated.IsGeneratedLevel());
    EXPECT_EQ(generated.LevelName(), "Maze B");
    EXPECT_EQ(generated.SceneName(), "Generated");
    // Taken from "enable": false in the generated level's own data, not from the list entry. A
    // level switched off this way can still be listed.
    EXPECT_FALSE(generated.GeneratedLevel()->Enabled());
    EXPECT_TRUE(generated.Clone().IsGeneratedLevel());
    // "Maze A" appears in no ordered entry and is still found by name, with its own type and width
    // intact.
    const auto maze = std::dynamic_pointer_cast<MazeLevel>(settings.FindGeneratedLevel("Maze A"));
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->width, 7);
    EXPECT_TRUE(maze->Enabled());
}

TEST_F(GeneratedLevelsInDataTest, BadGeneratedLevelsFailNamingTheirPlace) {
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // The index in a message points at the offending element: the repeated name is reported at
    // [1], where the second "M" stands, and the bad reference at orderedLevels[1], because entry 0
    // refers to no generated level.
    const Case cases[] = {
        {"an unknown type", R"({"generatedLevels": [{"type": "Cave", "name": "C"}]})",
         "at $.generatedLevels[0]: no generated level type 'Cave' is registered"},
        {"no name", R"({"generatedLevels": [{"type": "MazeLevel"}]})",
         "at $.generatedLevels[0]: a generated level needs a name"},
        {"a repeated name",
         R"({"generatedLevels": [{"type": "MazeLevel", "name": "M"}, {"type": "MazeLevel", "name": "M"}]})",
         "at $.generatedLevels[1]: a second generated level named 'M'"},
        {"an unknown field", R"({"generatedLevels": [{"type": "MazeLevel", "name": "M", "height": 3}]})",
         "$.generatedLevels[0].height"},
        {"an entry naming no listed level",
         R"({"generatedLevels": [], "orderedLevels": [{"sceneName": "L"}, {"generatedLevel": "Nowhere"}]})",
         "at $.orderedLevels[1].generatedLevel: no generated level named 'Nowhere' in generatedLevels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The result is dropped, as only the exception matters; getting past this line means
            // that the bad data was accepted.
            Read(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const Platform::DataFileError& error) {
            // Only part of the text is compared, so the file name in front of the place may vary.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
