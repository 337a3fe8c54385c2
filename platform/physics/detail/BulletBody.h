#pragma once
// Internal to platform/physics: the Bullet objects behind our components.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/ColliderShape.h"

namespace Platform {
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace Platform

namespace Platform::detail {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What a Bullet object stands for.
enum class BodyKind : std::uint8_t {
    Static,  // one solid collider without a rigidbody
    Dynamic, // a rigidbody and the solid colliders of its object
    Trigger, // one trigger collider; it follows its transform (and thereby its rigidbody, if any)
};

// One Bullet rigid body with its shapes and the colliders it stands for. Owned by the world.
struct BulletBody {
    BodyKind kind = BodyKind::Static;
    SceneObject* object = nullptr;
    // Dynamic: the body's component. Trigger: the rigidbody on the same object, if any.
    Rigidbody* rigidbody = nullptr;
    // The colliders by compound child index (a single one when the shape is not compound).
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<btCollisionShape>> shapes; // the root shape is the last
    btDefaultMotionState motion;
    std::unique_ptr<btRigidBody> body;
    std::uint64_t transformVersion = 0;
    Vector3 builtScale{1.0f};
    std::size_t index = 0; // in the world's list
    bool inWorld = false;
    bool leftOut = false;             // kept out of the world (kinematic, detecting nothing) and not synced meanwhile
    Vector3 velocityBeforeStep{0.0f}; // what contacts report: the speed of impact, not after it
    bool movedByCode = false;         // MovePosition / MoveRotation in this step

    // Every body has one (an empty shape when a rigidbody has no colliders).
    btCollisionShape& RootShape() const { return *shapes.back(); }
    // Where the body is: Bullet's pose in the world; a body kept out (kinematic, detecting nothing)
    // is where its transform is.
    btTransform CurrentPose() const;
    // Puts Bullet's body (not only its motion state) at `pose`.
    void SetBodyPose(const btTransform& pose);
    // The collider behind a compound child index (or the only one).
    Collider* ColliderForPart(int part) const;
    // Moved by the simulation: a dynamic body that is not kinematic.
    bool IsSimulated() const;
    // Has a rigidbody, kinematic or not (trigger reports need one on either side).
    bool HasRigidbody() const { return rigidbody != nullptr; }
    bool IsTriggerBody() const { return kind == BodyKind::Trigger; }
};

// A transform's world pose, scale left out.
btTransform PoseOf(const Transform& transform);

inline BulletBody* BodyOf(const btCollisionObject* object) {
    return static_cast<BulletBody*>(object->getUserPointer());
}

// The Bullet shape of one collider, with the object's scale applied (centre offset excluded).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vector3& scale);

// Whether the pair may ever report, so the broadphase can drop the others early: one side must be
// simulated, or a trigger must meet a body with a rigidbody.
bool MayReport(const BulletBody& a, const BulletBody& b);

} // namespace Platform::detail
