#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Camera::Model {

// Where the follow camera sits relative to its target, and how it gets there.
struct CameraModel {
    enum class UpdateModes : std::int32_t {
        // Follow every frame after all updates.
        LateFrame = 0,
        // Follow every physics step.
        PhysicsStep = 1,
    };

    // World units, in world axes (it does not turn with the target).
    Platform::Vector3 offset{0.0f};
    // Euler angles in degrees (z, then x, then y).
    Platform::Vector3 angle{0.0f};
    // Seconds; 0 or less puts the camera on its target position at every step.
    float smoothTime = 0.2f;
    UpdateModes updateMode = UpdateModes::LateFrame;

    // From data: "offset", "angle", "smoothTime", "updateMode" ("LateFrame" | "PhysicsStep").
    void ReadFields(Platform::FieldReader& fields);
};

} // namespace Vornkit::Assembly::Camera::Model
