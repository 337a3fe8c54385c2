#pragma once

#include "platform/math/Vector.h"

namespace Platform {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace Platform
