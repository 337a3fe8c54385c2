#include "platform/math/Euler.h"

#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace Platform::Euler {

Quaternion ToQuaternion(const Vector3& degrees) {
    // R = Ry * Rx * Rz as the product of the three half-angle rotations (animators convert every
    // keyed rotation every frame: no matrix on the way). A zero angle is the identity, whose
    // product changes nothing to the bit, so it is skipped (most keys turn about one axis).
    const Vector3 half = glm::radians(degrees) * 0.5f;
    Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
    if (half.y != 0.0f) q = Quaternion(std::cos(half.y), 0.0f, std::sin(half.y), 0.0f);
    if (half.x != 0.0f) q = q * Quaternion(std::cos(half.x), std::sin(half.x), 0.0f, 0.0f);
    if (half.z != 0.0f) q = q * Quaternion(std::cos(half.z), 0.0f, 0.0f, std::sin(half.z));
    return glm::normalize(q);
}

Vector3 FromQuaternion(const Quaternion& rotation) {
    float y = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {Normalize360(glm::degrees(x)), Normalize360(glm::degrees(y)), Normalize360(glm::degrees(z))};
}

float Normalize360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // fmod of a value just under 0 can round up to exactly 360.
    if (a >= 360.0f) a -= 360.0f;
    // Tiny negatives from rounding read as 0 rather than 359.99998.
    if (a > 359.9999f) a = 0.0f;
    return a;
}

} // namespace Platform::Euler
