#pragma once

#include <glm/geometric.hpp>

#include "platform/math/Vector.h"

namespace Platform {

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (such a ray hits nothing).
    Ray(const Vector3& from, const Vector3& dir)
        : origin(from), direction(glm::length(dir) > 0.0f ? glm::normalize(dir) : Vector3(0.0f)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Platform
