#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::LevelManagement {
class AbstractLevelManagementController;
}

namespace Tossmark {

class Settings;

// The options the game adds to the debug options panel: the level position, the throw multiplier,
// finishing the level and clearing saved data. One instance per engine; it finds what it works on
// in the open scenes each time (the first level management controller, the game controller's
// settings), so it keeps working across game scene restarts and does nothing harmful when they
// are missing.
class DebugOptions final : public Platform::EngineSystem {
public:
    explicit DebugOptions(Platform::Engine& engine) : engine_(engine) {}

    // The engine's instance (made where the engine is assembled, GameStartup::AddSystems).
    static DebugOptions& Of(Platform::Engine& engine);

    // Raised by ClearAllData after the store is emptied (the game scene clears the level position).
    Platform::Event<>& Clear() { return clear_; }

    // Puts the options into the engine's DebugOptionsRegistry (again: a second call replaces them).
    void Register();

    int LevelIndex() const;
    void SetLevelIndex(int index);
    int LevelProgression() const;
    void SetLevelProgression(int progression);
    // Finish the first loaded level as won or lost; a failure (no level loaded) is logged as an
    // error and changes nothing.
    void FinishLevelSuccess() { FinishLevel(true); }
    void FinishLevelFail() { FinishLevel(false); }
    // The level management controller's Clear(), then the position options are notified.
    void ClearLevelData();
    // Deletes every entry of the key-value store and flushes it, raises Clear, logs "All data cleared."
    void ClearAllData();
    // Settings.playerThrowSpeed of the game controller; 0 (and writes ignored) without one.
    float PlayerThrowSpeed() const;
    void SetPlayerThrowSpeed(float speed);

private:
    Vornkit::Assembly::LevelManagement::AbstractLevelManagementController* FindLevelManagement() const;
    Settings* FindSettings() const;
    void FinishLevel(bool success);
    void Notify(const char* option);

    Platform::Engine& engine_;
    Platform::Event<> clear_;
};

} // namespace Tossmark
