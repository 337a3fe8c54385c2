#include "platform/math/Euler.h"

#include <glm/gtx/euler_angles.hpp>

#include <math.h> // sincosf, a GNU extension that <cmath> does not bring into std

#include <cmath>

namespace Platform::Euler {
namespace {

// The sine and cosine of one angle from one call, bit for bit what the two separate calls give.
// The native compiler pairs them by itself; the browser build's maths library does only when asked,
// and otherwise reduces every keyed angle of every animator twice a frame.
void SinCos(float angle, float& sine, float& cosine) { ::sincosf(angle, &sine, &cosine); }

} // namespace

Quaternion ToQuaternion(const Vector3& degrees) {
    // R = Ry * Rx * Rz as the product of the three half-angle rotations (animators convert every
    // keyed rotation every frame: no matrix on the way). A zero angle is the identity, whose
    // product changes nothing to the bit, so it is skipped (most keys turn about one axis).
    const Vector3 half = glm::radians(degrees) * 0.5f;
    Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
    float sine = 0.0f;
    float cosine = 1.0f;
    if (half.y != 0.0f) {
        SinCos(half.y, sine, cosine);
        q = Quaternion(cosine, 0.0f, sine, 0.0f);
    }
    if (half.x != 0.0f) {
        SinCos(half.x, sine, cosine);
        q = q * Quaternion(cosine, sine, 0.0f, 0.0f);
    }
    if (half.z != 0.0f) {
        SinCos(half.z, sine, cosine);
        q = q * Quaternion(cosine, 0.0f, 0.0f, sine);
    }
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
