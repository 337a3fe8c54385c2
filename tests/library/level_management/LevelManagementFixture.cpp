#include "LevelManagementFixture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace LevelManagementTests {

namespace {

std::string ScenePathOf(const std::string& name) { return "Scenes/Levels/" + name + ".json"; }

} // namespace

std::vector<LevelManagementFixture::LevelEntry> LevelManagementFixture::Entries(int count, std::vector<int> disabled) {
    std::vector<LevelEntry> entries;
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
    const nlohmann::json installers = {
        {{"type", "TestGameInstaller"}},
        {{"type", "LevelManagementInstaller"},
         {"fields", {{"levelManagementSettings", nlohmann::json::parse(settingsField)}}}}};
    const nlohmann::json context = {{"type", "Context"}, {"fields", {{"kind", "Scene"}, {"installers", installers}}}};
    return nlohmann::json({{"objects", {{{"name", "Game Context"}, {"components", {context}}}}}}).dump();
}

std::string LevelManagementFixture::Settings(const std::vector<LevelEntry>& orderedLevels, bool repeatRandomized) {
    nlohmann::json entries = nlohmann::json::array();
    for (const LevelEntry& entry : orderedLevels) {
        entries.push_back({{"sceneName", entry.name},
                           {"scenePath", ScenePathOf(entry.name)},
                           {"isConstructed", true},
                           {"enabledOnSecondPlaythrough", entry.enabledOnSecondPlaythrough}});
    }
    return nlohmann::json({{"orderedLevels", entries}, {"repeatRandomized", repeatRandomized}}).dump();
}

LM::DefaultLevelManagementController& LevelManagementFixture::OpenGame(const std::vector<LevelEntry>& orderedLevels,
                                                                       bool repeatRandomized) {
    WriteDataFile("Scenes/Game.json", GameScene(Settings(orderedLevels, repeatRandomized)));
    std::vector<std::string> buildList{"Scenes/Game.json"};
    for (const LevelEntry& entry : orderedLevels) {
        const std::string path = ScenePathOf(entry.name);
        if (!std::filesystem::exists(DataPath() / path)) WriteDataFile(path, LevelScene());
        buildList.push_back(path);
    }
    Platform::SceneManager::Of(GetEngine()).SetBuildList(buildList);
    return OpenGameScene();
}

} // namespace LevelManagementTests
