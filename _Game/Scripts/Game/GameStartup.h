#pragma once

namespace Platform {
class Engine;
class Scene;
} // namespace Platform

namespace Tossmark {

// Readies an engine for the game before any scene opens: every component and installer type, the
// physics layers and gravity of the physics settings file (read again as later scene loads begin),
// the build list (the game scene at index 0, then every level scene the level list names) and the
// debug options.
class GameStartup {
public:
    static constexpr const char* GameScenePath = "_Game/Scenes/Game.json";
    static constexpr const char* PhysicsSettingsPath = "_Game/Settings/Physics.json";
    static constexpr const char* LevelSettingsPath = "_Game/Settings/LevelManagementSettings.json";

    // The game's own engine systems (its debug options, its physics settings file), made after the
    // library's (Vornkit::Assembly::LibrarySystems::AddTo).
    static void AddSystems(Platform::Engine& engine);
    // Reads the settings files from the application's data folder. A missing or bad file throws
    // DataFileError naming it.
    static void Prepare(Platform::Engine& engine);
    // Opens the game scene (build index 0) at once, with a root context; throws as the scene load.
    static Platform::Scene& OpenGameScene(Platform::Engine& engine);
};

} // namespace Tossmark
