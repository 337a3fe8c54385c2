/*
 * Drives a thrown roll as a physics body from its first contact with the table until its result is
 * settled. Begin releases the body and starts listening for contacts; Tick then picks the drag
 * from the measured speed. Low speed in Tick and a ground contact in OnCollision both lead to
 * EndRolling, which only sets a deadline, and Tick calls Finish once that has passed. isRolling_
 * separates the two phases and is never set back to true here.
 */
#include "_Game/Scripts/Roll/RollMoveOnTableState.h"

#include <glm/geometric.hpp>

#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Roll/RollLayers.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/relays/ColliderRelay.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace Tossmark {

void RollMoveOnTableState::Inject(Platform::Injector& injector) {
    injector.Field(settings_).Field(rigidbody_).Field(tableView_).Field(rollController_).Field(colliderRelay_);
}

void RollMoveOnTableState::Begin() {
    rigidbody_->SetDetectCollisions(true);
    rigidbody_->SetKinematic(false);
    // The roll's direction is relative to the table, so it is rotated into world space before it
    // becomes a velocity.
    const Platform::Vector3 direction = tableView_->GetTransform().TransformDirection(rollController_->Direction());
    rigidbody_->SetVelocity(direction * rollController_->Speed());
    collisions_.Subscribe(*colliderRelay_,
                          [this](const Platform::Collision& collision, bool enter) { OnCollision(collision, enter); });
    rollController_->CreateTrail();
    rollController_->PlaySound(Platform::SoundEffect::RollSlide);
}

void RollMoveOnTableState::Tick() {
    if (IsFinished() || !rigidbody_) return;
    if (isRolling_) {
        const float speed = glm::length(rigidbody_->Velocity());
        // With rollSpeedForDone 0.5 and rollSpeedForHighDrag 2, a speed of 1.2 or exactly 0.5 gets
        // the high drag, while 0.4 ends rolling. Once rolling has ended, this branch no longer
        // runs and the drag stays as it was last set.
        if (speed < settings_->rollSpeedForDone) {
            EndRolling();
            rigidbody_->SetDrag(settings_->rollDrag);
        } else if (speed < settings_->rollSpeedForHighDrag) {
            rigidbody_->SetDrag(settings_->rollHighDrag);
        } else {
            rigidbody_->SetDrag(settings_->rollDrag);
        }
    } else if (rigidbody_->GetEngine().GetTime().GameTime() >= disappearTime_) {
        Finish();
    }
}

void RollMoveOnTableState::OnCollision(const Platform::Collision& collision, bool /*enter*/) {
    if (isRolling_ && RollLayers::IsOn(collision.OtherObject(), RollLayers::Ground)) EndRolling();
}

void RollMoveOnTableState::EndRolling() {
    // Later calls return here, so a second contact cannot push the deadline back: rolling that
    // ended at 12.0 with a delay of 1.5 finishes on the first tick at or after 13.5.
    if (!isRolling_) return;
    isRolling_ = false;
    disappearTime_ = rigidbody_->GetEngine().GetTime().GameTime() + settings_->rollDisappearDelay;
}

void RollMoveOnTableState::Finish() {
    // The result is taken: the roll lies still until it fades, so the physics stops solving it
    // (a hit from another roll wakes it).
    if (rigidbody_) rigidbody_->Sleep();
    AbstractState::Finish();
    if (rollController_) rollController_->SetIsFinished(true);
}

void RollMoveOnTableState::Stop() {
    // The callback captures this state, so the subscription is dropped as soon as the state stops.
    collisions_.Reset();
    AbstractState::Stop();
}

} // namespace Tossmark
