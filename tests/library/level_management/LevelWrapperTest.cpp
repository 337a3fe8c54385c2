#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/DataFileError.h"
#include "platform/core/JsonFile.h"

namespace {

using namespace Vornkit::Assembly::LevelManagement;

TEST(LevelWrapperTest, ASceneLevelIsNamedAfterItsFileAndClonesWithoutItsIndex) {
    LevelWrapper level("_Game/Scenes/Levels/Level03.json");
    level.SetLevelIndex(3);
    level.SetRepeatInfinitely(true);
    level.SetEnabledOnSecondPlaythrough(false);
    EXPECT_EQ(level.SceneName(), "Level03");
    EXPECT_EQ(level.LevelName(), "Level03");
    EXPECT_TRUE(level.IsSceneLevel());
    EXPECT_TRUE(level.IsConstructed());
    EXPECT_EQ(level.LevelProgression(), 4);

    const LevelWrapper copy = level.Clone();
    EXPECT_EQ(copy.LevelIndex(), 0);
    EXPECT_EQ(copy.ScenePath(), level.ScenePath());
    EXPECT_TRUE(copy.RepeatInfinitely());
    EXPECT_FALSE(copy.EnabledOnSecondPlaythrough());
}

TEST(LevelWrapperTest, AGeneratedLevelTakesTheAssetsName) {
    auto generated = std::make_shared<AbstractGeneratedLevel>();
    generated->SetName("Endless");
    const LevelWrapper level(generated, "Generated");
    EXPECT_TRUE(level.IsGeneratedLevel());
    EXPECT_EQ(level.LevelName(), "Endless");
    EXPECT_EQ(level.SceneName(), "Generated");
}

TEST(LevelManagementSettingsTest, ReadsTheOrderedListFromData) {
    const auto json = Platform::JsonFile::Parse(R"({"repeatRandomized": true, "orderedLevels": [
        {"sceneName": "Level01", "scenePath": "_Game/Scenes/Levels/Level01.json", "isConstructed": true},
        {"sceneName": "Level02", "enabledOnSecondPlaythrough": false, "levelIndex": 1}]})",
                                                "LevelManagementSettings.json");
    LevelManagementSettings settings;
    Platform::FieldReader fields(json, "LevelManagementSettings.json", "$", nullptr);
    settings.ReadFields(fields);
    fields.RejectUnread();
    EXPECT_TRUE(settings.RepeatRandomized());
    ASSERT_EQ(settings.OrderedLevels().size(), 2u);
    EXPECT_EQ(settings.OrderedLevels()[1].SceneName(), "Level02");
    EXPECT_FALSE(settings.OrderedLevels()[1].EnabledOnSecondPlaythrough());
    EXPECT_EQ(settings.LevelSceneFolderPath(), std::vector<std::string>{"_Game/Scenes/Levels"});

    const auto bad = Platform::JsonFile::Parse(R"({"orderedLevels": [{"levelIndex": "two"}]})", "S.json");
    LevelManagementSettings other;
    Platform::FieldReader badFields(bad, "S.json", "$", nullptr);
    EXPECT_THROW(other.ReadFields(badFields), Platform::DataFileError);
}

} // namespace
