/*
 * Ends a player's level with a turn to the camera and a win or lose animation.
 */
#include "_Game/Scripts/Players/PlayerFinishState.h"

#include "_Game/Scripts/Views/CharacterView.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void PlayerFinishState::Inject(Platform::Injector& injector) { injector.Field(characterView_); }

void PlayerFinishState::Begin() {
    if (!characterView_) return;
    characterView_->RotateToCamera(); // the turn is not waited for
    // Read once, so SetHasWon must come before Begin; the default is a loss.
    if (hasWon_) {
        characterView_->PlayWinAnimation();
    } else {
        characterView_->PlayLoseAnimation();
    }
}

} // namespace Tossmark
