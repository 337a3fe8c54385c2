#pragma once

#include "platform/math/Vector.h"

namespace Platform {

// The geometry of a collider in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};  // boxes
    float radius = 0.5f; // spheres and capsules
    float height = 2.0f; // capsules: the whole length, caps included
    int direction = 1;   // capsules: the axis of the length (0 x, 1 y, 2 z)
};

} // namespace Platform
