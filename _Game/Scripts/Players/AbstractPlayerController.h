#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/services/HapticType.h"

namespace Platform {
class FieldReader;
class SignalBus;
class Transform;
} // namespace Platform
namespace Vornkit::Assembly::Feedback {
class FeedbackController;
}
namespace Vornkit::Assembly::StateMachine {
class StateMachineController;
}

namespace Tossmark {

class CharacterView;
class EarnView;
class RollController;
class Settings;
class TableValueView;

// One player of a level: its money and completed steps, whether it may start throwing, and the
// state graph its own state machine runs (registered on the first frame):
//   entry -> PlayerIdleState; idle -> PlayerThrowState while HasControl; throw (finished) ->
//   PlayerWaitForResultState; wait (finished, next-step zone) -> PlayerStepBackState; wait
//   (finished) -> PlayerThrowState; step back (finished) -> PlayerThrowState.
// HasControl is consulted only when leaving idle: a player keeps throwing until SetFinished.
//
// The component sits on the root of the player's own context (HumanPlayerInstaller or
// ComputerPlayerInstaller). Scene data: "rollContainer" (the roll holder in the hand; left out: the
// player's own transform). Injected from the player's context: its state machine, the level's
// signal bus, Settings, the FeedbackController, the CharacterView and the EarnView.
class AbstractPlayerController : public Platform::Component, public Platform::Injectable {
public:
    // The roll of the current or last throw (null before the first throw and once it is gone).
    const Platform::Ref<RollController>& CurrentRoll() const { return currentRoll_; }
    void SetCurrentRoll(Platform::Ref<RollController> roll) { currentRoll_ = std::move(roll); }

    // Steps completed in this level.
    int CurrentStep() const { return steps_; }
    // Money earned in this level.
    int Money() const { return money_; }
    bool HasControl() const { return hasControl_; }
    void SetHasControl(bool hasControl) { hasControl_ = hasControl; }

    // Where a new roll sits until it is thrown.
    Platform::Transform& RollContainer() const;
    CharacterView& GetCharacterView() const;
    EarnView& GetEarnView() const;
    Vornkit::Assembly::StateMachine::StateMachineController& StateMachine() const;

    // Counts a completed step; the step that reaches levelSteps takes the control away and fires
    // PlayerFinishSignal with this player on the signal bus (handled inside this call). Every later
    // step fires it again: the level decides which finish counts.
    void IncrementStep();
    // Takes the result of a throw: a next-step zone shows "Next Step" and asks for a heavy haptic
    // pulse (the step itself follows from the state graph); a money zone adds its value, celebrates
    // on the zone, updates the money label with its pop-in, plays the sparkle, shows the amount and
    // asks for a medium pulse. The pulses come only for a feedback source (the human).
    void AddValue(TableValueView& value);
    // Enters PlayerFinishState at once, whatever the current state, with its HasWon = `hasWon`;
    // the figure turns to the camera and plays the win or lose animation.
    void SetFinished(bool hasWon);

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    // Registers the state graph and shows $0 without animation.
    void OnFirstFrame() override;

private:
    void RegisterTransitions();
    void RequestHaptic(Platform::HapticType type) const;

    Platform::Ref<RollController> currentRoll_;
    Platform::Ref<Platform::Transform> rollContainer_;
    Platform::Ref<Vornkit::Assembly::StateMachine::StateMachineController> stateMachineController_;
    std::shared_ptr<Platform::SignalBus> signalBus_;
    std::shared_ptr<Settings> settings_;
    Platform::Ref<Vornkit::Assembly::Feedback::FeedbackController> feedbackController_;
    Platform::Ref<CharacterView> characterView_;
    Platform::Ref<EarnView> earnView_;
    int steps_ = 0;
    bool hasControl_ = false;
    int money_ = 0;
};

} // namespace Tossmark
