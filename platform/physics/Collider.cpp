/*
 * Links a collider to the physics world: enabling registers it, disabling removes it, and changes
 * in between are passed on for its whole owner object.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletBody.h"

namespace Platform {

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again costs no rebuild.
    if (trigger == trigger_) return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside the world the new values are simply stored.
    if (world_ != nullptr) world_->Rebuild(Owner());
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* rigidbody = Owner().GetComponent<Rigidbody>();
    // A disabled Rigidbody counts as none, which leaves the collider static.
    return rigidbody != nullptr && rigidbody->IsActiveAndEnabled() ? rigidbody : nullptr;
}

Bounds Collider::WorldBounds() const {
    Bounds bounds;
    if (body_ == nullptr) {
        bounds.center = GetTransform().Position();
        return bounds;
    }
    const btTransform pose = body_->CurrentPose();
    const btCollisionShape* root = &body_->RootShape();
    btVector3 min, max;
    // Several colliders can share one body. This relies on the compound's children being in the
    // same order as body_->colliders: the third collider there is index 2 and uses child 2.
    if (root->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(root);
        const auto it = std::find(body_->colliders.begin(), body_->colliders.end(), this);
        const int child = static_cast<int>(it - body_->colliders.begin());
        // The child's transform is relative to the body, so the body's pose is applied on the left
        // to reach world space.
        compound->getChildShape(child)->getAabb(pose * compound->getChildTransform(child), min, max);
    } else {
        root->getAabb(pose, min, max);
    }
    bounds.SetMinMax(detail::FromBullet(min), detail::FromBullet(max));
    return bounds;
}

void Collider::ReadFields(FieldReader& fields) {
    fields("center", center_)("isTrigger", trigger_);
    ReadShapeFields(fields);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetEngine()).AddCollider(*this); }

void Collider::OnDisable() {
    // Last statement: listeners told of the ended contacts may destroy this collider.
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider::OnOwnerChanged() {
    if (world_ != nullptr) world_->Refilter(Owner());
}

} // namespace Platform
