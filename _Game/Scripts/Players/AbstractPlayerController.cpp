/*
 * Keeps one player's score and steps and wires the states that make it throw, wait and step back.
 * The state graph is registered on the first frame and from then on decides what happens next by
 * asking the current state whether it has finished. Throw results and completed steps come in
 * through separate calls, and reaching the step goal is announced on the signal bus. The views and
 * the state machine are fetched through getters that throw, with the player's name, once the
 * object is gone.
 */
#include "_Game/Scripts/Players/AbstractPlayerController.h"

#include <stdexcept>

#include "_Game/Scripts/Players/PlayerFinishSignal.h"
#include "_Game/Scripts/Players/PlayerFinishState.h"
#include "_Game/Scripts/Players/PlayerIdleState.h"
#include "_Game/Scripts/Players/PlayerStepBackState.h"
#include "_Game/Scripts/Players/PlayerThrowState.h"
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "library/feedback/FeedbackController.h"
#include "library/state_machine/EntryTransition.h"
#include "library/state_machine/StateMachineController.h"
#include "library/state_machine/Transition.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"

namespace Tossmark {

namespace SM = Vornkit::Assembly::StateMachine;

void AbstractPlayerController::Inject(Platform::Injector& injector) {
    injector.Field(stateMachineController_).Field(signalBus_).Field(settings_).Field(feedbackController_);
    injector.Field(characterView_).Field(earnView_);
}

void AbstractPlayerController::ReadFields(Platform::FieldReader& fields) { fields("rollContainer", rollContainer_); }

Platform::Transform& AbstractPlayerController::RollContainer() const {
    // The fallback lets a player without a separate holder carry the roll on its own transform.
    return rollContainer_ ? *rollContainer_ : GetTransform();
}

CharacterView& AbstractPlayerController::GetCharacterView() const {
    if (!characterView_) throw std::logic_error("Player '" + Owner().Name() + "': its CharacterView is gone");
    return *characterView_;
}

EarnView& AbstractPlayerController::GetEarnView() const {
    if (!earnView_) throw std::logic_error("Player '" + Owner().Name() + "': its EarnView is gone");
    return *earnView_;
}

SM::StateMachineController& AbstractPlayerController::StateMachine() const {
    if (!stateMachineController_) throw std::logic_error("Player '" + Owner().Name() + "': its state machine is gone");
    return *stateMachineController_;
}

void AbstractPlayerController::OnFirstFrame() {
    RegisterTransitions();
    GetCharacterView().SetMoney(0, true);
}

void AbstractPlayerController::RegisterTransitions() {
    SM::StateMachineController& machine = StateMachine();
    machine.AddTransition(std::make_shared<SM::EntryTransition<PlayerIdleState>>([] { return true; }, nullptr));
    machine.AddTransition(std::make_shared<SM::Transition<PlayerIdleState, PlayerThrowState>>(
        [this](PlayerIdleState&) { return hasControl_; }, nullptr));
    machine.AddTransition(std::make_shared<SM::Transition<PlayerThrowState, PlayerWaitForResultState>>(
        [](PlayerThrowState& state) { return state.IsFinished(); }, nullptr));
    machine.AddTransition(std::make_shared<SM::Transition<PlayerWaitForResultState, PlayerStepBackState>>(
        [](PlayerWaitForResultState& state) {
            // The result may be null, for instance when no zone was hit, and has to be tested
            // before it is asked for its kind; a null result falls through to the next transition,
            // a new throw.
            return state.IsFinished() && state.ValueResult() && state.ValueResult()->IsNextStep();
        },
        nullptr));
    // This condition also holds for a next-step result, so it serves as the fallback and must stay
    // behind the more specific transition above.
    machine.AddTransition(std::make_shared<SM::Transition<PlayerWaitForResultState, PlayerThrowState>>(
        [](PlayerWaitForResultState& state) { return state.IsFinished(); }, nullptr));
    machine.AddTransition(std::make_shared<SM::Transition<PlayerStepBackState, PlayerThrowState>>(
        [](PlayerStepBackState& state) { return state.IsFinished(); }, nullptr));
}

void AbstractPlayerController::IncrementStep() {
    ++steps_;
    // With levelSteps at 3, the first two steps return here and the third goes on to fire the
    // signal.
    if (steps_ < settings_->levelSteps) return;
    // Cleared before firing, because the signal is handled inside the call and its handlers should
    // already see a player without control.
    hasControl_ = false;
    signalBus_->Fire(PlayerFinishSignal(Platform::Ref<AbstractPlayerController>(this)));
}

void AbstractPlayerController::AddValue(TableValueView& value) {
    if (value.IsNextStep()) {
        GetEarnView().ShowNextStep();
        RequestHaptic(Platform::HapticType::HeavyImpact);
        // Leaving here keeps the zone's value out of the money.
        return;
    }
    money_ += value.Value();
    value.PlayCelebration();
    CharacterView& characterView = GetCharacterView();
    // The label takes the new total, while the earn view below takes only the gain: with 30 in
    // hand and a zone worth 20, they get 50 and 20.
    characterView.SetMoney(money_, false);
    characterView.PlayShineAnimation();
    GetEarnView().Show(value.Value());
    RequestHaptic(Platform::HapticType::MediumImpact);
}

void AbstractPlayerController::RequestHaptic(Platform::HapticType type) const {
    if (feedbackController_) feedbackController_->Feedback(this, type, -1);
}

void AbstractPlayerController::SetFinished(bool hasWon) {
    // The result reaches the state through the callback, as the state is chosen here by type and
    // not by an object at hand.
    StateMachine().StartState<PlayerFinishState>([hasWon](PlayerFinishState& state) { state.SetHasWon(hasWon); });
}

} // namespace Tossmark
