#pragma once

#include <span>

#include "platform/math/Vector.h"
#include "platform/physics/ContactPoint.h"

namespace Platform {

class Collider;
class Rigidbody;
class SceneObject;

// A contact report between two colliders, as seen from one of them. Valid only during the call
// that hands it over: keep a Ref to a collider, never the record.
class Collision {
public:
    Collision(Collider& self, Collider& other, std::span<const ContactPoint> contacts, const Vector3& relativeVelocity)
        : self_(&self), other_(&other), contacts_(contacts), relativeVelocity_(relativeVelocity) {}

    // The collider that receives the report (on the listener's object).
    Collider& Self() const { return *self_; }
    // The collider it touches.
    Collider& Other() const { return *other_; }
    SceneObject& OtherObject() const;
    // The other collider's enabled Rigidbody, or nullptr for a static collider.
    Rigidbody* OtherRigidbody() const;
    // The touching points of this step; empty in an end report.
    std::span<const ContactPoint> Contacts() const { return contacts_; }
    // This body's velocity minus the other's (a static collider counts as at rest).
    const Vector3& RelativeVelocity() const { return relativeVelocity_; }

private:
    Collider* self_;
    Collider* other_;
    std::span<const ContactPoint> contacts_;
    Vector3 relativeVelocity_;
};

} // namespace Platform
