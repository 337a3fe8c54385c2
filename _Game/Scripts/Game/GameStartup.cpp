/*
 * Gets an engine ready for the game and then opens its first scene. The calls depend on their
 * order: the systems must be added first, because the preparation step looks two of them up on the
 * engine, and the scene comes last, since loading it relies on the registered types.
 */
#include "_Game/Scripts/Game/GameStartup.h"

#include <string>
#include <vector>

#include "_Game/Scripts/Game/DebugOptions.h"
#include "_Game/Scripts/Game/GameTypes.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsFile.h"
#include "platform/di/SceneLoader.h"
#include "platform/physics/PhysicsSettingsFile.h"

namespace Tossmark {

namespace {

std::vector<std::string> LevelScenePaths(const Platform::Engine& engine) {
    const auto settings = Platform::SettingsFile::Read<Vornkit::Assembly::LevelManagement::LevelManagementSettings>(
        engine.GetApplication(), GameStartup::LevelSettingsPath);
    std::vector<std::string> paths;
    for (const auto& level : settings->OrderedLevels()) {
        // Levels that are not scenes have no place in the build list and are skipped; the rest
        // keep their order.
        if (level.IsSceneLevel()) paths.push_back(level.ScenePath());
    }
    return paths;
}

} // namespace

void GameStartup::AddSystems(Platform::Engine& engine) {
    engine.AddSystem<DebugOptions>(engine);
    engine.AddSystem<Platform::PhysicsSettingsFile>(engine, PhysicsSettingsPath);
}

void GameStartup::Prepare(Platform::Engine& engine) {
    GameTypes::RegisterAll(engine);
    Platform::PhysicsSettingsFile::Of(engine).Read();
    // With two scene levels the finished list has three entries: the game scene at 0 and the
    // levels at 1 and 2.
    std::vector<std::string> buildList{GameScenePath};
    for (std::string& path : LevelScenePaths(engine)) buildList.push_back(std::move(path));
    Platform::SceneManager::Of(engine).SetBuildList(std::move(buildList));
    DebugOptions::Of(engine).Register();
}

Platform::Scene& GameStartup::OpenGameScene(Platform::Engine& engine) {
    return Platform::SceneLoader(engine, {}).LoadScene(Platform::SceneManager::SceneNameOf(GameScenePath));
}

} // namespace Tossmark
