#pragma once

#include <memory>

#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"

namespace Tossmark {

class AbstractPlayerController;
class CharacterView;
class Settings;

// The walk one step backwards after a next-step result: the figure walks backwards while the
// player moves levelStepDistance along world -Z at playerWalkSpeed (a speed of 0 or less moves it
// at once), with the tween library's default easing. When the walk completes the state finishes,
// and its finish counts the step (AbstractPlayerController::IncrementStep) before the transitions
// are evaluated, so a last step's finish signal is handled before the next throw begins.
//
// Stopping the state clears the walk-backwards flag but does not cancel the walk: a player set
// finished mid-walk still counts the step when the walk completes. The walk dies with the player.
class PlayerStepBackState : public Vornkit::Assembly::StateMachine::AbstractState,
                            public std::enable_shared_from_this<PlayerStepBackState> {
public:
    void Inject(Platform::Injector& injector) override;
    void Begin() override;
    void Stop() override;

protected:
    void Finish() override;

private:
    Platform::Ref<AbstractPlayerController> playerController_;
    std::shared_ptr<Settings> settings_;
    Platform::Ref<CharacterView> characterView_;
};

} // namespace Tossmark
