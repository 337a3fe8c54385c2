/*
 * Settings and velocities of a simulated body are held in fields here and mirrored to a Bullet
 * body while one is attached. Getters of motion and pose ask Bullet when body_ is set and
 * otherwise fall back to the fields or the transform. Changes to mass or flags go through the
 * world's Refilter, bracketed by saving and restoring the velocities. Enabling registers with the
 * engine's world, and disabling unregisters through world_.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletBody.h"

namespace Platform {

using detail::FromBullet;
using detail::ToBullet;

Vector3 Rigidbody::Velocity() const {
    return body_ != nullptr ? FromBullet(body_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    KeepBodyState();
    velocity_ = velocity;
    ApplyVelocities();
}

Vector3 Rigidbody::AngularVelocity() const {
    return body_ != nullptr ? FromBullet(body_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    // ApplyVelocities writes both velocities, so the fields must first be brought up to date. For
    // a body falling at (0, -5, 0) whose velocity_ still holds (0, 0, 0), setting only the spin
    // would otherwise stop the fall.
    KeepBodyState();
    angularVelocity_ = velocity;
    ApplyVelocities();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    WakeUp();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    WakeUp();
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(mass > 0.0f)) return;
    mass_ = mass;
    RefreshBody();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    velocity_ = Vector3(0.0f);
    angularVelocity_ = Vector3(0.0f);
    RefreshBody();
    ApplyVelocities();
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    RefreshBody();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    RefreshBody();
}

Vector3 Rigidbody::Position() const {
    return body_ != nullptr ? FromBullet(body_->CurrentPose().getOrigin()) : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return body_ != nullptr ? FromBullet(body_->CurrentPose().getRotation()) : GetTransform().Rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (body_ == nullptr) {
        GetTransform().SetPosition(position);
        return;
    }
    // Only recorded here, so Position() keeps returning the simulated pose, and a second call
    // before the request is used replaces the first.
    pendingPosition_ = position;
    hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (body_ == nullptr) {
        GetTransform().SetRotation(rotation);
        return;
    }
    // Scaled to unit length, since a quaternion of another length does not stand for a pure
    // rotation.
    pendingRotation_ = glm::normalize(rotation);
    hasPendingRotation_ = true;
}

bool Rigidbody::IsSleeping() const { return body_ != nullptr && !body_->body->isActive(); }

void Rigidbody::WakeUp() {
    // Passing true forces activation even on kinematic objects, which Bullet otherwise skips.
    if (body_ != nullptr && body_->inWorld) body_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (body_ == nullptr || kinematic_) return;
    // Fields and body are both cleared, so a later wake does not resume the old motion.
    velocity_ = Vector3(0.0f);
    angularVelocity_ = Vector3(0.0f);
    body_->body->setLinearVelocity(btVector3(0, 0, 0));
    body_->body->setAngularVelocity(btVector3(0, 0, 0));
    body_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::ReadFields(FieldReader& fields) {
    float mass = mass_;
    float drag = drag_;
    float angularDrag = angularDrag_;
    bool kinematic = kinematic_;
    bool detectCollisions = detectCollisions_;
    bool useGravity = useGravity_;
    fields("mass", mass)("drag", drag)("angularDrag", angularDrag);
    fields("useGravity", useGravity)("isKinematic", kinematic)("detectCollisions", detectCollisions);
    // The negated tests here also catch NaN, which a plain "mass <= 0" would let through.
    if (!(mass > 0.0f)) fields.Fail(fields.Path() + ".mass", "a mass is above 0");
    if (!(drag >= 0.0f)) fields.Fail(fields.Path() + ".drag", "a drag is not negative");
    if (!(angularDrag >= 0.0f)) fields.Fail(fields.Path() + ".angularDrag", "a drag is not negative");
    SetMass(mass);
    SetDrag(drag);
    SetAngularDrag(angularDrag);
    SetKinematic(kinematic);
    SetDetectCollisions(detectCollisions);
    SetUseGravity(useGravity);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetEngine()).AddRigidbody(*this); }

void Rigidbody::OnDisable() {
    // world_ is null while the component is not registered, and then there is nothing to remove.
    if (world_ != nullptr) world_->RemoveRigidbody(*this);
}

void Rigidbody::OnOwnerChanged() {
    if (world_ != nullptr) world_->Refilter(Owner());
}

void Rigidbody::KeepBodyState() {
    if (body_ == nullptr) return;
    velocity_ = FromBullet(body_->body->getLinearVelocity());
    angularVelocity_ = FromBullet(body_->body->getAngularVelocity());
}

void Rigidbody::ApplyVelocities() {
    if (body_ == nullptr || kinematic_) return;
    body_->body->setLinearVelocity(ToBullet(velocity_));
    body_->body->setAngularVelocity(ToBullet(angularVelocity_));
    WakeUp();
}

void Rigidbody::RefreshBody() {
    // The order matters: velocities are saved from the current body before Refilter, and
    // ApplyVelocities then reads body_ afresh, so they reach whichever body is attached
    // afterwards. It also wakes a dynamic body.
    KeepBodyState();
    if (world_ != nullptr) world_->Refilter(Owner());
    ApplyVelocities();
}

} // namespace Platform
