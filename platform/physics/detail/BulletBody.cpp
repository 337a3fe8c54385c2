/*
 * Turns collider descriptions into Bullet shapes and answers what the world asks about a body: its
 * pose, the collider behind a part, and whether a pair may report. Scale enters only through shape
 * dimensions, never through the pose. Pair reporting depends on the kinematic state, so switching
 * that state changes the answer.
 */
#include "platform/physics/detail/BulletBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Platform::detail {
namespace {

// Bullet rounds box corners by the margin and keeps it inside the box; thin boxes need a thinner one.
constexpr float kDefaultMargin = 0.04f;

} // namespace

btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

btTransform BulletBody::CurrentPose() const {
    return inWorld ? body->getWorldTransform() : PoseOf(object->GetTransform());
}

void BulletBody::SetBodyPose(const btTransform& pose) {
    body->setWorldTransform(pose);
    // Bullet fills motion states from the interpolation pose; if it stayed behind, the old place
    // would reappear there.
    body->setInterpolationWorldTransform(pose);
}

Collider* BulletBody::ColliderForPart(int part) const {
    if (colliders.size() == 1) return colliders.front();
    if (part < 0 || static_cast<std::size_t>(part) >= colliders.size()) return nullptr;
    return colliders[static_cast<std::size_t>(part)];
}

bool BulletBody::IsSimulated() const { return kind == BodyKind::Dynamic && !rigidbody->IsKinematic(); }

bool MayReport(const BulletBody& a, const BulletBody& b) {
    if (a.IsSimulated() || b.IsSimulated()) return true;
    return (a.IsTriggerBody() || b.IsTriggerBody()) && (a.HasRigidbody() || b.HasRigidbody());
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 half = glm::max(glm::abs(shape.size) * s * 0.5f, Vector3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // Half extents of (0.5, 0.5, 0.02) give a margin of 0.005; from 0.16 upwards on the
            // thinnest side the default applies.
            box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            const float radius = std::max(std::fabs(shape.radius) * std::max({s.x, s.y, s.z}), 1e-4f);
            return std::make_unique<btSphereShape>(radius);
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float along = s[axis];
            // The cross-section must stay round, so the larger axis wins: direction 1 with scale
            // (2, 3, 1) gives 2.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float radius = std::max(std::fabs(shape.radius) * across, 1e-4f);
            // Bullet takes the length between the cap centres: height 2 with radius 0.5 leaves 1,
            // while height 0.8 would give -0.2 and is clamped to 0, a sphere.
            const float cylinder = std::max(std::fabs(shape.height) * along - 2.0f * radius, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return nullptr;
}

} // namespace Platform::detail
