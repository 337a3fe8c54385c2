#pragma once

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

// Ready-made tweens of a Transform, made on its engine's tween system. Each tween is bound to the
// transform: it dies, without completing, when the transform is destroyed, and
// TweenEngine::Kill(&transform) finds it. Rotations take the shortest way.
namespace Platform::TransformTweens {

// World position, and one of its axes (the other two are left as they are at each step).
Tween Move(Transform& transform, const Vector3& to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);

// Position relative to the parent, and one of its axes.
Tween LocalMove(Transform& transform, const Vector3& to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);

// World and local rotation, to a quaternion or to Euler angles in degrees (z, then x, then y).
Tween Rotate(Transform& transform, const Quaternion& to, float duration);
Tween RotateEuler(Transform& transform, const Vector3& degrees, float duration);
Tween LocalRotate(Transform& transform, const Quaternion& to, float duration);
Tween LocalRotateEuler(Transform& transform, const Vector3& degrees, float duration);

Tween Scale(Transform& transform, const Vector3& to, float duration);
Tween Scale(Transform& transform, float uniform, float duration);

// Punches and shakes of the local position and scale (formulas at TweenEngine::Punch and ::Shake);
// each ends exactly where it started.
Tween PunchLocalPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween ShakeLocalPosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                         float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

} // namespace Platform::TransformTweens
