/*
 * Eases a number, a vector or an angle towards a target as a critically damped spring. The only
 * state between steps is the caller's `velocity`, which each call reads and rewrites, so every
 * followed value needs its own.
 */
#include "platform/math/Mathf.h"

#include <glm/gtx/norm.hpp>

namespace Platform::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: at x = 1 both give about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float originalTo = target;
    // Speed is capped by limiting the distance the spring sees: maxSpeed 10 with smoothTime 0.5
    // lets it pull from at most 5 units away.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0.0f ? (output - originalTo) / dt : 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float dt,
                   float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrLength = glm::length2(change);
    // Caps the length of the vector rather than each axis, so the direction of travel is kept.
    if (sqrLength > maxChange * maxChange && sqrLength > 0.0f) change = change / std::sqrt(sqrLength) * maxChange;
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from `current`.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3(0.0f);
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Moves the target to the nearest equivalent angle: from 350 towards 10 it becomes 370, a turn
    // of 20 forwards. The result is not wrapped back, so it can pass 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

} // namespace Platform::Mathf
