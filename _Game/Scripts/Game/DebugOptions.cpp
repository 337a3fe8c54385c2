/*
 * Connects named debug options to the running game. The registry calls back into this object, and
 * the level and settings accessors look up their target in the open scenes on every call instead
 * of keeping a pointer. Changes to the level position are then reported to the registry by option
 * name. Clearing all data works on the key-value store and leaves the rest to the subscribers of
 * the clear event.
 */
#include "_Game/Scripts/Game/DebugOptions.h"

#include <exception>
#include <vector>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/debug/DebugTools.h"
#include "library/level_management/AbstractLevel.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/promise/Promises.h"
#include "platform/services/DebugOptionsRegistry.h"
#include "platform/storage/KeyValueStore.h"

namespace Tossmark {

using Vornkit::Assembly::LevelManagement::AbstractLevelManagementController;
using Vornkit::Assembly::Miscellaneous::Debug::DebugTools;

namespace {

constexpr const char* kLevels = "Levels";
constexpr const char* kData = "Data";

} // namespace

DebugOptions& DebugOptions::Of(Platform::Engine& engine) { return engine.GetSystem<DebugOptions>(); }

// The callbacks capture this object, so it has to outlive their use by the registry. The throw
// speed is a float in the settings but a double in the registry, hence the casts both ways.
void DebugOptions::Register() {
    auto& registry = Platform::DebugOptionsRegistry::Of(engine_);
    registry.AddInteger(
        "LevelIndex", kLevels, [this] { return LevelIndex(); }, [this](int value) { SetLevelIndex(value); });
    registry.AddInteger(
        "LevelProgression", kLevels, [this] { return LevelProgression(); },
        [this](int value) { SetLevelProgression(value); });
    registry.AddAction("FinishLevelSuccess", kLevels, [this] { FinishLevelSuccess(); });
    registry.AddAction("FinishLevelFail", kLevels, [this] { FinishLevelFail(); });
    registry.AddAction("ClearLevelData", kLevels, [this] { ClearLevelData(); });
    registry.AddAction("ClearAllData", kData, [this] { ClearAllData(); });
    registry.AddDecimal(
        "PlayerThrowSpeed", "", [this] { return static_cast<double>(PlayerThrowSpeed()); },
        [this](double value) { SetPlayerThrowSpeed(static_cast<float>(value)); });
}

// Callers check for null and use the pointer at once; keeping it would risk a dangling pointer
// after a scene change.
AbstractLevelManagementController* DebugOptions::FindLevelManagement() const {
    return Platform::SceneManager::Of(engine_).FindComponent<AbstractLevelManagementController>();
}

// Null in two cases: no game controller is found, or it has not received its settings yet.
Settings* DebugOptions::FindSettings() const {
    GameController* game = Platform::SceneManager::Of(engine_).FindComponent<GameController>();
    return game == nullptr ? nullptr : game->GetSettings();
}

// A result of 0 can mean index 0 or that there is no controller.
int DebugOptions::LevelIndex() const {
    const auto* levels = FindLevelManagement();
    return levels == nullptr ? 0 : levels->LevelIndex();
}

// The notification goes out even when no controller took the value, so a listener that reads the
// option again gets the 0 of LevelIndex() and not the number typed in.
void DebugOptions::SetLevelIndex(int index) {
    if (auto* levels = FindLevelManagement()) levels->SetLevelIndex(index);
    Notify("LevelIndex");
}

int DebugOptions::LevelProgression() const {
    const auto* levels = FindLevelManagement();
    return levels == nullptr ? 0 : levels->LevelProgression();
}

void DebugOptions::SetLevelProgression(int progression) {
    if (auto* levels = FindLevelManagement()) levels->SetLevelProgression(progression);
    Notify("LevelProgression");
}

// The missing controller is thrown inside the try so that it ends in the same log line as an
// exception from finding or finishing the level. An exception not derived from std::exception
// would still pass through.
void DebugOptions::FinishLevel(bool success) {
    try {
        AbstractLevelManagementController* levels = FindLevelManagement();
        if (levels == nullptr) throw std::logic_error("no level management controller is loaded");
        levels->FirstLoadedLevel().FinishLevel(success);
    } catch (const std::exception& error) {
        DebugTools::LogError(*this, error.what());
    }
}

// Clearing resets the whole position, so both options are announced, whereas each setter announces
// just its own.
void DebugOptions::ClearLevelData() {
    if (auto* levels = FindLevelManagement()) levels->Clear();
    Notify("LevelIndex");
    Notify("LevelProgression");
}

// The store is emptied before the event is raised, so anything a subscriber saves in response
// survives; the other way round, DeleteAll would wipe it.
void DebugOptions::ClearAllData() {
    auto& store = Platform::KeyValueStore::Of(engine_);
    store.DeleteAll();
    store.Flush();
    clear_.Raise();
    engine_.GetLog().Info("All data cleared.");
}

float DebugOptions::PlayerThrowSpeed() const {
    const Settings* settings = FindSettings();
    return settings == nullptr ? 0.0f : settings->playerThrowSpeed;
}

// Writes into the settings object the game controller shares, so other holders of that object see
// the new speed too.
void DebugOptions::SetPlayerThrowSpeed(float speed) {
    if (Settings* settings = FindSettings()) settings->playerThrowSpeed = speed;
}

// The name has to match the one given in Register exactly, since it is the only link to the
// option.
void DebugOptions::Notify(const char* option) { Platform::DebugOptionsRegistry::Of(engine_).NotifyChanged(option); }

} // namespace Tossmark
