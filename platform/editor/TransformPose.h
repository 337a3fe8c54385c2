#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

namespace Platform {

class Transform;

// An object's local pose as a scene file writes it: position, rotation and scale.
struct TransformPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};

    static TransformPose Of(const Transform& transform);
    void ApplyTo(Transform& transform) const;

    // The file's values: [x, y, z] each, the rotation as Euler degrees, every number written as
    // short as the float it holds allows (0.3, not 0.30000001192092896).
    static nlohmann::json PositionJson(const Vector3& position);
    static nlohmann::json RotationJson(const Quaternion& rotation);
    static nlohmann::json ScaleJson(const Vector3& scale);

    bool operator==(const TransformPose&) const = default;
};

} // namespace Platform
