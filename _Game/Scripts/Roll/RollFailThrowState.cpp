/*
 * Drops a roll as a free physical body and ends at its first contact. Begin releases the body and
 * listens to the relay, a report leads through OnCollision to Finish, and Stop ends the
 * subscription.
 */
#include "_Game/Scripts/Roll/RollFailThrowState.h"

#include "_Game/Scripts/Roll/RollController.h"
#include "library/level_management/AbstractLevel.h"
#include "library/relays/ColliderRelay.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/physics/Rigidbody.h"

namespace Tossmark {

void RollFailThrowState::Inject(Platform::Injector& injector) {
    injector.Field(rollController_).Field(rigidbody_).Field(colliderRelay_).Field(levelController_);
}

void RollFailThrowState::Begin() {
    rollController_->GetTransform().SetParent(&levelController_->RuntimeGeneratedRootTransform(), true);
    rigidbody_->SetDetectCollisions(true);
    // A kinematic body does not move by its velocity, so it has to become dynamic before the
    // launch velocity is set.
    rigidbody_->SetKinematic(false);
    rigidbody_->SetVelocity(rollController_->Direction() * rollController_->Speed());
    collisions_.Subscribe(*colliderRelay_,
                          [this](const Platform::Collision& collision, bool enter) { OnCollision(collision, enter); });
}

void RollFailThrowState::OnCollision(const Platform::Collision& /*collision*/, bool /*enter*/) { Finish(); }

void RollFailThrowState::Finish() {
    // More reports can arrive before Stop drops the subscription; those after the first change
    // nothing.
    if (IsFinished()) return;
    AbstractState::Finish();
    if (rollController_) rollController_->SetIsFinished(true);
}

void RollFailThrowState::Stop() {
    collisions_.Reset();
    AbstractState::Stop();
}

} // namespace Tossmark
