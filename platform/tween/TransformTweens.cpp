/*
 * Makes tweens that move, turn and scale a Transform. Each public function pairs a target value
 * with an accessor, a small function that reads the property into a float array or writes it back
 * from one, and passes both to the TweenEngine of the transform's own engine. Moves, rotations and
 * scales go through Make, while punches and shakes call the engine directly because they take a
 * strength instead of an end value. The engine sees only floats, so the value kind must match what
 * the accessor packs.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/core/Engine.h"
#include "platform/math/Euler.h"
#include "platform/tween/TweenEngine.h"

namespace Platform::TransformTweens {
namespace {

using TweenDetail::Accessor;
using TweenDetail::ValueKind;
using TweenDetail::ValueTraits;

// The accessors get their target untyped; the cast holds because every tween made here is given a
// Transform.
Transform& Of(void* target) { return *static_cast<Transform*>(target); }

template <typename T>
Tween Make(Transform& transform, ValueKind kind, Accessor access, const T& to, float duration) {
    // Four floats fit the largest value used here, a quaternion; shorter values leave the
    // remaining slots at 0.
    float end[4] = {0, 0, 0, 0};
    ValueTraits<T>::Pack(to, end);
    return TweenEngine::Of(transform.GetEngine()).MakeValue(transform, kind, std::move(access), end, duration);
}

void WorldPosition(void* t, float* v, bool write) {
    if (write)
        Of(t).SetPosition(ValueTraits<Vector3>::Unpack(v));
    else
        ValueTraits<Vector3>::Pack(Of(t).Position(), v);
}

void LocalPosition(void* t, float* v, bool write) {
    if (write)
        Of(t).SetLocalPosition(ValueTraits<Vector3>::Unpack(v));
    else
        ValueTraits<Vector3>::Pack(Of(t).LocalPosition(), v);
}

// Reads the whole position on each call and replaces one component: writing 5 to axis 0 of (1, 2,
// 3) gives (5, 2, 3). As the other two are read fresh, MoveX and MoveY can run together on one
// transform.
template <int Axis>
void WorldAxis(void* t, float* v, bool write) {
    Vector3 p = Of(t).Position();
    if (write) {
        p[Axis] = v[0];
        Of(t).SetPosition(p);
    } else {
        v[0] = p[Axis];
    }
}

// Works like WorldAxis, but in the parent's space, so the axes are the parent's and not the
// world's.
template <int Axis>
void LocalAxis(void* t, float* v, bool write) {
    Vector3 p = Of(t).LocalPosition();
    if (write) {
        p[Axis] = v[0];
        Of(t).SetLocalPosition(p);
    } else {
        v[0] = p[Axis];
    }
}

// Passes the rotation as a quaternion's four floats and not as angles, which is why its tweens use
// ValueKind::Quaternion.
void WorldRotation(void* t, float* v, bool write) {
    if (write)
        Of(t).SetRotation(ValueTraits<Quaternion>::Unpack(v));
    else
        ValueTraits<Quaternion>::Pack(Of(t).Rotation(), v);
}

void LocalRotation(void* t, float* v, bool write) {
    if (write)
        Of(t).SetLocalRotation(ValueTraits<Quaternion>::Unpack(v));
    else
        ValueTraits<Quaternion>::Pack(Of(t).LocalRotation(), v);
}

// Shared by Scale, PunchScale and ShakeScale, so two of these running at once on one transform
// write the same property over each other.
void LocalScale(void* t, float* v, bool write) {
    if (write)
        Of(t).SetLocalScale(ValueTraits<Vector3>::Unpack(v));
    else
        ValueTraits<Vector3>::Pack(Of(t).LocalScale(), v);
}

} // namespace

Tween Move(Transform& transform, const Vector3& to, float duration) {
    return Make(transform, ValueKind::Vector3, Accessor(&WorldPosition), to, duration);
}
// The single-axis moves use ValueKind::Float because their accessor touches only v[0]; a vector
// kind would expect three filled slots.
Tween MoveX(Transform& transform, float to, float duration) {
    return Make(transform, ValueKind::Float, Accessor(&WorldAxis<0>), to, duration);
}
Tween MoveY(Transform& transform, float to, float duration) {
    return Make(transform, ValueKind::Float, Accessor(&WorldAxis<1>), to, duration);
}
Tween MoveZ(Transform& transform, float to, float duration) {
    return Make(transform, ValueKind::Float, Accessor(&WorldAxis<2>), to, duration);
}

// The target is relative to the parent, so a parent that moves carries the tweened object along,
// while Move sets a world position with every write.
Tween LocalMove(Transform& transform, const Vector3& to, float duration) {
    return Make(transform, ValueKind::Vector3, Accessor(&LocalPosition), to, duration);
}
Tween LocalMoveX(Transform& transform, float to, float duration) {
    return Make(transform, ValueKind::Float, Accessor(&LocalAxis<0>), to, duration);
}
Tween LocalMoveY(Transform& transform, float to, float duration) {
    return Make(transform, ValueKind::Float, Accessor(&LocalAxis<1>), to, duration);
}
Tween LocalMoveZ(Transform& transform, float to, float duration) {
    return Make(transform, ValueKind::Float, Accessor(&LocalAxis<2>), to, duration);
}

Tween Rotate(Transform& transform, const Quaternion& to, float duration) {
    return Make(transform, ValueKind::Quaternion, Accessor(&WorldRotation), to, duration);
}
// The angles become one quaternion before the tween is made, so only the final orientation counts
// and full turns are lost: 360 degrees about an axis means the same orientation as 0.
Tween RotateEuler(Transform& transform, const Vector3& degrees, float duration) {
    return Rotate(transform, Euler::ToQuaternion(degrees), duration);
}
Tween LocalRotate(Transform& transform, const Quaternion& to, float duration) {
    return Make(transform, ValueKind::Quaternion, Accessor(&LocalRotation), to, duration);
}
// Loses full turns like RotateEuler; the orientation is relative to the parent.
Tween LocalRotateEuler(Transform& transform, const Vector3& degrees, float duration) {
    return LocalRotate(transform, Euler::ToQuaternion(degrees), duration);
}

Tween Scale(Transform& transform, const Vector3& to, float duration) {
    return Make(transform, ValueKind::Vector3, Accessor(&LocalScale), to, duration);
}
Tween Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3(uniform), duration);
}

// Here `punch` is a strength and not a destination, so it goes to the engine as a vector instead
// of being packed as an end value.
Tween PunchLocalPosition(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return TweenEngine::Of(transform.GetEngine())
        .Punch(transform, Accessor(&LocalPosition), punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return TweenEngine::Of(transform.GetEngine())
        .Punch(transform, Accessor(&LocalScale), punch, duration, vibrato, elasticity);
}
// Duration comes before the strength here, while the punch functions take their vector first.
Tween ShakeLocalPosition(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness,
                         bool snapping, bool fadeOut) {
    return TweenEngine::Of(transform.GetEngine())
        .Shake(transform, Accessor(&LocalPosition), duration, strength, vibrato, randomness, snapping, fadeOut);
}
// Uses the same shake as ShakeLocalPosition on the scale, so `snapping` and `fadeOut` are passed
// on unchanged and apply to scale values.
Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness,
                 bool snapping, bool fadeOut) {
    return TweenEngine::Of(transform.GetEngine())
        .Shake(transform, Accessor(&LocalScale), duration, strength, vibrato, randomness, snapping, fadeOut);
}

} // namespace Platform::TransformTweens
