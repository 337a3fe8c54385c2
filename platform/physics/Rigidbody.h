#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

class FieldReader;
class PhysicsWorld;
namespace detail {
struct BulletBody;
}

// Makes its scene object a simulated body: the solid colliders on the same object become its
// shape, gravity and contacts move it, and after each physics step the object's transform takes
// the body's pose. A move of the transform made by code teleports the body.
//
// Drag slows the body by the factor e^(-drag * dt) every step, whatever the step length.
// Every setter wakes a sleeping body. Values set while the component is not in the world are
// kept and used when it enters.
class Rigidbody : public Component {
public:
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // In radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    float Drag() const { return drag_; }
    // Per second; negative values count as 0.
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    float Mass() const { return mass_; }
    // Values not above zero are refused and leave the mass unchanged.
    void SetMass(float mass);

    // A kinematic body ignores gravity and contacts and goes where its transform or MovePosition
    // puts it, pushing dynamic bodies aside. Turning kinematic off starts it at rest.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    // Without collision detection the body touches nothing, reports nothing and is not found by
    // rays or overlaps; it still moves (gravity, velocity).
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // The body's pose as the simulation has it (the transform's while not in the world).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Moves the body in the next physics step: a kinematic body travels there (pushing others),
    // a dynamic one is placed there keeping its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Scene data: "mass" (above 0), "drag", "angularDrag" (not negative), "useGravity",
    // "isKinematic", "detectCollisions". A body from data starts at rest.
    void ReadFields(FieldReader& fields);

    void OnEnable() override;
    void OnDisable() override;
    void OnOwnerChanged() override;

private:
    friend class PhysicsWorld;

    // Copies the simulated velocities into the fields before the body goes away.
    void KeepBodyState();
    void ApplyVelocities();
    void RefreshBody();

    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool detectCollisions_ = true;
    bool useGravity_ = true;
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
    Vector3 pendingPosition_{0.0f};
    Quaternion pendingRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // Set while registered; the world outlives every component (the engine ends scenes first).
    PhysicsWorld* world_ = nullptr;
    detail::BulletBody* body_ = nullptr;
};

} // namespace Platform
