/*
 * Moves the player one step back with a tween and counts the step at its end. Begin starts the
 * figure's animation, the sound and the tween; the tween's completion calls Finish, which reaches
 * the player before the base class ends the state.
 */
#include "_Game/Scripts/Players/PlayerStepBackState.h"

#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/tween/TransformTweens.h"

namespace Tossmark {

void PlayerStepBackState::Inject(Platform::Injector& injector) {
    injector.Field(playerController_).Field(settings_).Field(characterView_);
}

void PlayerStepBackState::Begin() {
    if (characterView_) characterView_->SetWalkBackwards(true);
    playerController_->PlaySound(Platform::SoundEffect::WalkBack);
    Platform::Transform& transform = playerController_->GetTransform();
    const float distance = settings_->levelStepDistance;
    const float speed = settings_->playerWalkSpeed;
    // A distance of 2 at speed 4 takes 0.5 s; the guard keeps a speed of 0 from dividing.
    const float duration = speed > 0.0f ? distance / speed : 0.0f;
    const Platform::Vector3 target = transform.Position() - Platform::Vector3(0.0f, 0.0f, 1.0f) * distance;
    // The walk holds the state until it completes, also after the machine has stopped it.
    std::shared_ptr<PlayerStepBackState> self = shared_from_this();
    Platform::TransformTweens::Move(transform, target, duration).OnComplete([self] { self->Finish(); });
}

void PlayerStepBackState::Stop() {
    if (characterView_) characterView_->SetWalkBackwards(false);
}

void PlayerStepBackState::Finish() {
    // The step must be counted once, so a Finish after the state is already finished does nothing.
    if (IsFinished()) return;
    if (playerController_) playerController_->IncrementStep();
    AbstractState::Finish();
}

} // namespace Tossmark
