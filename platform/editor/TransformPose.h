#pragma once

#include "platform/math/Vector.h"

namespace Platform {

class Transform;

// A transform's local position, rotation and scale: what one handle drag changes and what undoing
// it puts back.
struct TransformPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};

    static TransformPose Of(const Transform& transform);
    void ApplyTo(Transform& transform) const;
    bool operator==(const TransformPose&) const = default;
};

} // namespace Platform
