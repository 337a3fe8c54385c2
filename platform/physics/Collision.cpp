/*
 * Both lookups ask the other collider at the time of the call, so it must still exist.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace Platform {

SceneObject& Collision::OtherObject() const { return other_->Owner(); }

Rigidbody* Collision::OtherRigidbody() const { return other_->AttachedRigidbody(); }

} // namespace Platform
