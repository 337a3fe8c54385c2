#pragma once

#include "platform/math/Vector.h"

namespace Platform::Euler {

// Euler angles in degrees, applied about z, then x, then y (R = Ry * Rx * Rz).
Quaternion ToQuaternion(const Vector3& degrees);
// The angles of a rotation in the same convention, each in [0, 360).
Vector3 FromQuaternion(const Quaternion& rotation);

// An angle in degrees brought into [0, 360).
float Normalize360(float degrees);

} // namespace Platform::Euler
