#pragma once

#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"

namespace Tossmark {

class CharacterView;

// The end of a player's level (entered only through AbstractPlayerController::SetFinished, and
// final): the figure starts turning to the camera and plays the win animation when HasWon, else
// the lose animation.
class PlayerFinishState : public Vornkit::Assembly::StateMachine::AbstractState {
public:
    bool HasWon() const { return hasWon_; }
    void SetHasWon(bool hasWon) { hasWon_ = hasWon; }

    void Inject(Platform::Injector& injector) override;
    void Begin() override;

private:
    bool hasWon_ = false;
    Platform::Ref<CharacterView> characterView_;
};

} // namespace Tossmark
