#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

// Position, rotation and scale of a scene object, local to its parent, with world values derived
// on demand (cached until the object or an ancestor moves). The hierarchy itself belongs to
// SceneObject; the navigation here is for convenience.
class Transform : public Component {
public:
    Transform() = default;

    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    // Local rotation as Euler angles in degrees (z, then x, then y).
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    // World scale, exact without skew; an approximation under rotated non-uniform parents.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    const Matrix4& LocalToWorldMatrix() const;
    const Matrix4& WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    // Turns the forward axis towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* Parent() const;
    int ChildCount() const;
    Transform& GetChild(int index) const;
    void SetParent(Transform* parent, bool keepWorldPose = true);

    // Bumped on every change of this transform's world pose (its own or an ancestor's), so that
    // systems mirroring it (physics bodies) can tell a move made by code.
    std::uint64_t WorldVersion() const;

protected:
    // Called after the local pose changed; RectTransform refreshes its layout from here.
    virtual void OnLocalPoseChanged() {}
    void MarkDirty();

private:
    friend class SceneObject;
    friend class Scene;
    void CopyLocalPoseFrom(const Transform& other);

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable Matrix4 world_{1.0f};
    // Cached with world_: the chain of parent rotations is walked once per change, not per read.
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // The inverse of world_, made on first use after each change: children placed in world space
    // ask their parent for it, often many times per change.
    mutable Matrix4 worldInverse_{1.0f};
    mutable bool dirty_ = true;
    mutable bool inverseStale_ = true;
    std::uint64_t version_ = 0;
};

} // namespace Platform
