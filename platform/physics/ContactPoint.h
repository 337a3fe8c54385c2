#pragma once

#include "platform/math/Vector.h"

namespace Platform {

// One point of a contact, seen from the collider that receives the report.
struct ContactPoint {
    Vector3 point{0.0f};  // on the other collider's surface, in world space
    Vector3 normal{0.0f}; // unit, from the other collider towards this one
    float separation = 0; // negative while the shapes overlap
};

} // namespace Platform
