/*
 * Stores a local pose and derives the world pose from it on demand. Setters taking world values
 * convert them into the parent's space and end in the local setters, which mark this transform and
 * its descendants dirty. The next world read goes through LocalToWorldMatrix, which rebuilds
 * matrix and rotation together, climbing to the parent first. The inverse has its own flag, as it
 * is rebuilt only when asked for.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/math/Euler.h"
#include "platform/math/MatrixProducts.h"

namespace Platform {
namespace {

Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the columns of the rotation applies scale first, then rotation, then translation.
    // With no rotation, scale 2 and position (5, 0, 0), the point (1, 0, 0) lands at x = 7.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Quaternion ParentRotation(const Transform& t) {
    const Transform* parent = t.Parent();
    return parent ? parent->Rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    OnLocalPoseChanged();
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Kept at unit length, since the conversion to a matrix expects a unit quaternion and repeated
    // turns would let rounding errors build up.
    localRotation_ = glm::normalize(rotation);
    OnLocalPoseChanged();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    OnLocalPoseChanged();
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const { return Euler::FromQuaternion(localRotation_); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler::ToQuaternion(degrees)); }

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        const Matrix4 local = Compose(localPosition_, localRotation_, localScale_);
        const Transform* parent = Parent();
        world_ = parent ? MatrixProducts::Multiply(parent->LocalToWorldMatrix(), local) : local;
        // The rotation is kept apart because the matrix mixes it with scale. The parent goes on
        // the left: the local turn applies first.
        worldRotation_ = parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
        dirty_ = false;
        inverseStale_ = true;
        // Counted on rebuild, not on each set: several moves between two reads raise the version
        // once.
        ++const_cast<Transform*>(this)->version_;
    }
    return world_;
}

const Matrix4& Transform::WorldToLocalMatrix() const {
    // Must come before the flag is tested, because a rebuild is what marks the inverse stale.
    const Matrix4& world = LocalToWorldMatrix();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

Quaternion Transform::Rotation() const {
    // Called for its effect of refreshing worldRotation_.
    LocalToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    const Matrix4& m = LocalToWorldMatrix();
    // Undo the rotation, then read the diagonal: exact unless a parent's non-uniform scale skews.
    const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(m);
    // The diagonal keeps the sign of a mirrored axis: a root scaled (-2, 1, 1) reads back -2,
    // where a column's length would give 2.
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent ? Vector3(parent->WorldToLocalMatrix() * Vector4(position, 1.0f)) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse has to be multiplied on the
    // left.
    SetLocalRotation(glm::inverse(ParentRotation(*this)) * rotation);
}

Vector3 Transform::EulerAngles() const { return Euler::FromQuaternion(Rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler::ToQuaternion(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

// Rotation only, so the length is kept; TransformVector applies scale as well.
Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }

Vector3 Transform::TransformVector(const Vector3& local) const {
    // A w of 0 drops the translation, where TransformPoint uses 1 to include it.
    return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f));
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is turned but not scaled: 3 along the object's z axis moves it 3 world units
    // whatever its scale.
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = Euler::ToQuaternion(eulerDegrees);
    if (inWorldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own.
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(localRotation_ * turn);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - Position();
    // A point at the object's own position gives no direction to normalise, so the rotation stays.
    if (glm::length(direction) <= 1e-6f) return;
    // glm::quatLookAtLH points +z at the direction, as our forward axis is +z.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Transform* Transform::Parent() const {
    const SceneObject* parent = Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

int Transform::ChildCount() const { return Owner().ChildCount(); }

Transform& Transform::GetChild(int index) const { return Owner().Child(index).GetTransform(); }

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    Owner().SetParent(parent ? &parent->Owner() : nullptr, keepWorldPose);
}

std::uint64_t Transform::WorldVersion() const {
    // A pending change is counted only by the rebuild, so that has to happen before the version is
    // read.
    LocalToWorldMatrix();
    return version_;
}

void Transform::MarkDirty() {
    // A dirty transform's descendants are all dirty already: nothing below needs a visit.
    if (dirty_) return;
    // LocalToWorldMatrix upholds the same rule from below: it refreshes the parent before clearing
    // its own flag.
    dirty_ = true;
    for (const auto& child : Owner().Children()) child->GetTransform().MarkDirty();
}

void Transform::CopyLocalPoseFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    dirty_ = true;
}

} // namespace Platform
