/*
 * Builds the JSON of a small test level and brings that level up. Box and TableObject return text
 * fragments, LevelScene wraps such fragments in a level object, and RulesSettings makes the
 * settings record. LoadLevel writes these to the data folder, loads the game scene and steps the
 * engine until the level load settles. It sets level_, which LevelContainer, LevelObject and
 * GetSettings dereference, so it must succeed before they are used.
 */
#include "GameRulesFixture.h"

#include <nlohmann/json.hpp>

namespace GameTests {

namespace {

nlohmann::json Triple(const Platform::Vector3& v) { return {v.x, v.y, v.z}; }

} // namespace

std::string Box(const Platform::Vector3& size, const Platform::Vector3& center) {
    return nlohmann::json({{"type", "BoxCollider"}, {"fields", {{"size", Triple(size)}, {"center", Triple(center)}}}})
        .dump();
}

std::string TableObject(const std::string& zones, int bottleCount, const std::string& more) {
    // Made an array explicitly so that a bottleCount of 0 gives [] and not null.
    nlohmann::json bottles = nlohmann::json::array();
    for (int i = 0; i < bottleCount; ++i) bottles.push_back({{"name", "Bottle" + std::to_string(i)}});
    nlohmann::json children = {{{"name", "Start"}, {"position", {0, 0.85, -1.4}}},
                               {{"name", "Paper"}, {"position", {0, 0.8, 0}}},
                               {{"name", "Values"}, {"children", nlohmann::json::parse(zones)}},
                               {{"name", "Bottles"}, {"children", bottles}}};
    // Parsing the text, here and for the zones, makes malformed JSON throw at this point instead
    // of during the scene load.
    for (const auto& child : nlohmann::json::parse(more)) children.push_back(child);
    // The references start at the level's root, so the table has to be a direct child of the
    // object that LevelScene names "Level".
    const nlohmann::json fields = {{"tableStartPosition", {{"ref", "Level/Table/Start"}}},
                                   {"tablePaperPosition", {{"ref", "Level/Table/Paper"}}},
                                   {"valuesContainer", {{"ref", "Level/Table/Values"}}},
                                   {"bottles", {{"ref", "Level/Table/Bottles"}}}};
    return nlohmann::json({{"name", "Table"},
                           {"components", {{{"type", "TableView"}, {"fields", fields}}}},
                           {"children", children}})
        .dump();
}

std::string GameRulesFixture::RulesSettings(const std::string& overrides) {
    nlohmann::json settings = {{"rollDrag", 0.5},
                               {"rollSpeedForHighDrag", 1.0},
                               {"rollHighDrag", 3.0},
                               {"rollSpeedForDone", 0.05},
                               {"rollDisappearDelay", 0.5},
                               {"rollMinPathNodeDistance", 0.1},
                               {"rollTrailDisappearDuration", 0.25},
                               {"rollPrefab", "_Game/Prefabs/Roll.json"},
                               {"rollTrailPrefab", "_Game/Prefabs/RollTrail.json"}};
    // Replaces whole top-level members: {"rollDrag": 1} changes that value and keeps the other
    // eight, but a nested object is not merged with an earlier one.
    settings.update(nlohmann::json::parse(overrides));
    return settings.dump();
}

std::string GameRulesFixture::LevelScene(const std::string& children) {
    const nlohmann::json context = {
        {"type", "Context"}, {"fields", {{"kind", "Scene"}, {"installers", {{{"type", "RulesLevelInstaller"}}}}}}};
    return nlohmann::json({{"objects",
                            {{{"name", "Level"},
                              {"components", {context, {{"type", "RulesLevel"}}}},
                              {"children", nlohmann::json::parse(children)}}}}})
        .dump();
}

RulesLevel& GameRulesFixture::LoadLevel(const std::string& levelScene, int progression, const std::string& settings) {
    WriteDataFile("Settings/Rules.json", settings);
    WriteDataFile("Scenes/Levels/Level01.json", levelScene);
    const nlohmann::json entry = {{"sceneName", "Level01"},
                                  {"scenePath", "Scenes/Levels/Level01.json"},
                                  {"isConstructed", true},
                                  {"enabledOnSecondPlaythrough", true}};
    // The single level entry is wrapped with json::array because plain braces around one json
    // value can be taken as that value itself.
    const nlohmann::json installers = {
        {{"type", "RulesGameInstaller"}},
        {{"type", "LevelManagementInstaller"},
         {"fields", {{"levelManagementSettings", {{"orderedLevels", nlohmann::json::array({entry})}}}}}},
        {{"type", "SettingsInstaller"}, {"fields", {{"settings", "Settings/Rules.json"}}}}};
    const nlohmann::json context = {{"type", "Context"}, {"fields", {{"kind", "Scene"}, {"installers", installers}}}};
    WriteDataFile("Scenes/Game.json",
                  nlohmann::json({{"objects", {{{"name", "Game Context"}, {"components", {context}}}}}}).dump());
    Platform::SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Game.json", "Scenes/Levels/Level01.json"});

    Platform::SceneLoader loader(GetEngine(), root_);
    Platform::Scene& game = loader.LoadScene("Game");
    gameContainer_ = game.Find("Game Context")->GetComponent<Platform::Context>()->Container();
    auto controller = gameContainer_->ResolveRef<LM::DefaultLevelManagementController>();
    // Set before the load, so that code running during it sees this progression. With one level in
    // the list, a progression of 8 still loads Level01.
    controller->SetLevelProgression(progression);
    auto load = controller->LoadCurrentLevel<RulesLevel>();
    // The limit turns a load that never settles into an exception instead of a hang. At 1/64 s a
    // step, 4000 frames are 62.5 s of game time, and the sleeps add at least 0.8 s of real time
    // for work outside the frame loop.
    for (int frame = 0; frame < 4000 && load.IsPending(); ++frame) {
        Step(1, kDt);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Platform::Ref<RulesLevel> level;
    // Survives as the message only when the load is still pending, with neither a level nor an
    // error.
    std::string error = "the load did not settle";
    // A settled load runs the callback at once, which the check of level further down relies on.
    load.Then([&](const Platform::Ref<RulesLevel>& loaded) { level = loaded; });
    try {
        // Rethrowing is the way to get at the message inside an exception pointer.
        if (load.Error()) std::rethrow_exception(load.Error());
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The cause is appended so that tests can match it, as the one for a table without bottles
    // does.
    if (!level) throw std::runtime_error("Level01 did not load: " + error);
    level_ = level;
    return *level;
}

} // namespace GameTests
