/*
 * Turns a short list of level entries into the JSON files of a small game and opens it. Settings
 * renders the entries, GameScene wraps them in a scene with the two installers, and OpenGame
 * writes the result, adds the level scenes, sets the build list and opens the game scene. The JSON
 * is joined as plain text, so names and types passed in must not need escaping.
 */
#include "LevelManagementFixture.h"

#include <algorithm>

namespace LevelManagementTests {

namespace {

// Shared by Settings and OpenGame, so that the path in the settings, the file on disk and the
// build list entry agree.
std::string ScenePathOf(const std::string& name) { return "Scenes/Levels/" + name + ".json"; }

} // namespace

std::vector<LevelManagementFixture::LevelEntry> LevelManagementFixture::Entries(int count, std::vector<int> disabled) {
    std::vector<LevelEntry> entries;
    // `disabled` holds zero-based positions: Entries(3, {1}) gives Level01, Level02 switched off,
    // and Level03.
    for (int i = 0; i < count; ++i) {
        const bool off = std::find(disabled.begin(), disabled.end(), i) != disabled.end();
        entries.push_back({LevelName(i), !off});
    }
    return entries;
}

std::string LevelManagementFixture::LevelScene(const std::string& levelType) {
    return R"({"objects": [{"name": "Level", "components": [
            {"type": "Context", "fields": {"kind": "Scene", "installers": [{"type": "TestLevelInstaller"}]}},
            {"type": ")" +
           levelType + R"("}]}]})";
}

std::string LevelManagementFixture::GameScene(const std::string& settingsField) {
    // The field is pasted in unquoted, so a caller may pass an object, a number or, with its own
    // quotes, a file path.
    return R"({"objects": [{"name": "Game Context", "components": [{"type": "Context", "fields": {"kind": "Scene",
        "installers": [{"type": "TestGameInstaller"}, {"type": "LevelManagementInstaller",
                        "fields": {"levelManagementSettings": )" +
           settingsField + "}}]}}]}]}";
}

std::string LevelManagementFixture::Settings(const std::vector<LevelEntry>& orderedLevels, bool repeatRandomized) {
    std::string entries;
    for (const LevelEntry& entry : orderedLevels) {
        if (!entries.empty()) entries += ", ";
        entries += R"({"sceneName": ")" + entry.name + R"(", "scenePath": ")" + ScenePathOf(entry.name) +
                   R"(", "isConstructed": true, "enabledOnSecondPlaythrough": )" +
                   (entry.enabledOnSecondPlaythrough ? "true" : "false") + "}";
    }
    return R"({"orderedLevels": [)" + entries + R"(], "repeatRandomized": )" + (repeatRandomized ? "true" : "false") +
           "}";
}

LM::DefaultLevelManagementController& LevelManagementFixture::OpenGame(const std::vector<LevelEntry>& orderedLevels,
                                                                       bool repeatRandomized) {
    WriteDataFile("Scenes/Game.json", GameScene(Settings(orderedLevels, repeatRandomized)));
    std::vector<std::string> buildList{"Scenes/Game.json"};
    for (const LevelEntry& entry : orderedLevels) {
        const std::string path = ScenePathOf(entry.name);
        // A scene the test wrote beforehand is kept, which lets tests supply broken or unusual
        // levels.
        if (!std::filesystem::exists(DataPath() / path)) WriteDataFile(path, LevelScene());
        buildList.push_back(path);
    }
    Platform::SceneManager::Of(GetEngine()).SetBuildList(buildList);
    return OpenGameScene();
}

} // namespace LevelManagementTests
