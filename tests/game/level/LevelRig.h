#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "_Game/Scripts/Camera/CameraController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/DefaultLevelManagementController.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/di/DiContainer.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/services/HapticType.h"
#include "platform/services/RecordingHapticsBackend.h"

namespace Platform {
class Engine;
class Scene;
} // namespace Platform

namespace LevelTests {

// The game's real levels with what the game scene gives them around, in an engine with the game's
// systems whose data folder is the project's, readied as the game's start-up does
// (GameStartup::Prepare: every type,
// the physics settings, the game scene and the listed level scenes as the build list), with a game
// context in `gameScene` in place of the game scene: the signal bus (LevelFinishedSignal recorded),
// the Settings of _Game/Settings/Settings.json, the level list, the input controller over a
// scripted 1080 x 1920 touch screen, the feedback controller (haptics recorded), the default level
// management controller and the follow camera rig (a CameraController with the main camera below
// it). Levels are loaded and unloaded through the level management controller, as the game does,
// but nothing starts or ends them unless the test does. Shared by the level tests and benchmarks.
class LevelRig {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    struct Finish {
        Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevel> level;
        bool success = false;
    };

    LevelRig(Platform::Engine& engine, Platform::Scene& gameScene);

    Tossmark::Settings& GameSettings() { return *settings_; }
    const Vornkit::Assembly::LevelManagement::LevelManagementSettings& LevelList() const { return *levelList_; }
    Vornkit::Assembly::LevelManagement::DefaultLevelManagementController& LevelManagement() const;
    Tossmark::CameraController& Camera() const;
    Platform::ScriptedTouchSource& Touches() { return *touches_; }

    // Loads the level at `index` of the list and runs its first frame. Throws when the load fails.
    Tossmark::LevelController& Load(int index);
    // Loads the level scene at a data path outside the list (added to the build list).
    Tossmark::LevelController& LoadScene(const std::string& scenePath);
    Tossmark::LevelController& Level() const;
    // Unloads the loaded level and steps until its scene is gone.
    void Unload();

    // The level's players of each kind, in hierarchy order.
    Tossmark::AbstractPlayerController& Human() const;
    std::vector<Tossmark::AbstractPlayerController*> Computers() const;

    const std::vector<Finish>& Finishes() const { return finishes_; }
    long PulsesOf(Platform::HapticType type) const;

    // Steps frames of kDt until `done` holds or `seconds` of game time have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10.0f);
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Frame(kDt);
    }

private:
    // Steps frames, with real time between them for the background work of loads, until `done` holds.
    bool StepUntilLoaded(const std::function<bool()>& done);
    void BindGameScene(Platform::Scene& gameScene);
    std::string LogText() const;
    void MakeCameraRig(Platform::Scene& gameScene);

    Platform::Engine& engine_;
    std::shared_ptr<Platform::DiContainer> game_;
    std::shared_ptr<Tossmark::Settings> settings_;
    std::shared_ptr<const Vornkit::Assembly::LevelManagement::LevelManagementSettings> levelList_;
    Platform::ScriptedTouchSource* touches_ = nullptr;
    Platform::RecordingHapticsBackend* haptics_ = nullptr;
    std::shared_ptr<Platform::CapturingLogSink> log_ = std::make_shared<Platform::CapturingLogSink>();
    Platform::Ref<Tossmark::CameraController> camera_;
    Platform::Ref<Tossmark::LevelController> level_;
    std::vector<Finish> finishes_;
};

} // namespace LevelTests
