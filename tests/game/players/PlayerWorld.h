#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "EngineFixture.h"
#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/PlayerFinishSignal.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/AbstractLevel.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/core/Ref.h"
#include "platform/di/DiContainer.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/services/RecordingHapticsBackend.h"

namespace PlayerTests {

// A test level with the game's rules around its players: a long table along +z whose zones a test
// chooses, the ground, a human at z = -3 and the computers a test adds, built from data in a data
// folder of the test's own (roll and trail templates, animator controllers, the level scene) and
// loaded with the bindings a level has in the game (haptics recorded). The screen is 1080 x 1920 pixels, fed by a
// script through the real input system and input controller.
//
// Tuning (Settings()): a swipe of 100 pixels is a throw speed of 1; throws below 1 start nothing,
// more than 30 degrees from up start nothing, below 5 fail; a step is 1 unit walked in 0.5 s; the
// throw clip releases 0.2 s after it starts.
class PlayerWorld : public TestSupport::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 64.0f; // exact in binary

    struct Zone {
        bool isNextStep = false;
        int value = 0;
        float zFrom = -1.0f; // the zone's extent along the table, world z
        float zTo = 20.0f;
    };
    struct Computer {
        std::string name;
        float x = 0.0f;
        Platform::Vector2 throwAngle{-10.0f, 10.0f};
    };

    PlayerWorld();

    // The game's settings for these tests; tests change them before or after loading.
    Tossmark::Settings& Settings() { return *settings_; }

    // Writes and loads the level with `zones` on the table and `computers` beside the human.
    void LoadLevel(const std::vector<Zone>& zones, const std::vector<Computer>& computers = {});

    Tossmark::HumanPlayerController& Human() const;
    Tossmark::ComputerPlayerController& ComputerNamed(const std::string& name) const;
    Platform::DiContainer& LevelContainer() const { return *levelContainer_; }
    // Every PlayerFinishSignal fired on the level's bus since the level was loaded.
    const std::vector<Platform::Ref<Tossmark::AbstractPlayerController>>& Finishes() const { return finishes_; }

    // Gives every player control, as the level does when it starts.
    void GiveControl();

    // A swipe of touch 0 from `from` to `to` over `frames` frames (then the finger lifts).
    void Swipe(Platform::Vector2 from, Platform::Vector2 to, int frames = 6);
    // Swipes straight up by `pixels` from the lower middle of the screen.
    void SwipeUp(float pixels) { Swipe({540.0f, 300.0f}, {540.0f, 300.0f + pixels}); }
    Platform::ScriptedTouchSource& Touches() { return *touches_; }
    // The haptic pulses played so far.
    std::vector<Platform::HapticType> Pulses() const { return haptics_->Types(); }
    long PulsesOf(Platform::HapticType type) const;

    // Steps frames of kDt until `done` holds or `seconds` have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10.0f);

    template <typename TState>
    static bool IsIn(const Tossmark::AbstractPlayerController& player);
    template <typename TState>
    static std::shared_ptr<TState> StateOf(const Tossmark::AbstractPlayerController& player);
    static std::string AnimatorStateOf(const Tossmark::AbstractPlayerController& player);

private:
    void WriteTemplates();
    static nlohmann::json PlayerObject(const std::string& name, bool human, float x, Platform::Vector2 throwAngle);
    static nlohmann::json TableObject(const std::vector<Zone>& zones);

    std::shared_ptr<Tossmark::Settings> settings_ = std::make_shared<Tossmark::Settings>();
    Platform::ScriptedTouchSource* touches_ = nullptr;
    Platform::RecordingHapticsBackend* haptics_ = nullptr;
    std::shared_ptr<Platform::DiContainer> root_ = Platform::DiContainer::Create(nullptr);
    std::shared_ptr<Platform::DiContainer> levelContainer_;
    Platform::Scene* levelScene_ = nullptr;
    std::vector<Platform::Ref<Tossmark::AbstractPlayerController>> finishes_;
};

template <typename TState>
bool PlayerWorld::IsIn(const Tossmark::AbstractPlayerController& player) {
    return player.StateMachine().template IsState<TState>();
}

template <typename TState>
std::shared_ptr<TState> PlayerWorld::StateOf(const Tossmark::AbstractPlayerController& player) {
    return std::dynamic_pointer_cast<TState>(player.StateMachine().CurrentState());
}

} // namespace PlayerTests
