/*
 * Takes the roll's body out of the physics while it is held; RollMoveOnTableState and
 * RollFailThrowState reverse both settings.
 */
#include "_Game/Scripts/Roll/RollIdleState.h"

#include "platform/di/DiContainer.h"
#include "platform/physics/Rigidbody.h"

namespace Tossmark {

void RollIdleState::Inject(Platform::Injector& injector) { injector.Field(rigidbody_); }

void RollIdleState::Begin() {
    if (!rigidbody_) return;
    rigidbody_->SetDetectCollisions(false);
    rigidbody_->SetKinematic(true);
}

} // namespace Tossmark
