#pragma once

#include "library/input/JoystickPlayerMovementTypes.h"
#include "library/miscellaneous/ScaledAnimationCurve.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Joystick {

// Tuning of joystick-driven movement. From data: "playerRotationSpeed",
// "playerRotationSpeedTopVelocityMultiplier", "playerSpeedDeadZonePercentage", "movementType"
// ("MoveForwardDirection" | "MoveJoystickDirection") and "playerSpeed" as
// {"x": ..., "y": ..., "keys": [{"time", "value", "inTangent", "outTangent"}...]}.
struct JoystickPlayerSettings {
    // Degrees per second.
    float playerRotationSpeed = 4000.0f;
    // The factor on the turn rate at full deflection (linear from 1 at no deflection).
    float playerRotationSpeedTopVelocityMultiplier = 0.7f;
    // Deflections below it leave the velocity as it is.
    float playerSpeedDeadZonePercentage = 0.1f;
    // World units per second, of the deflection beyond the dead zone remapped to [0, 1].
    Miscellaneous::Model::ScaledAnimationCurve playerSpeed;
    JoystickPlayerMovementTypes movementType = JoystickPlayerMovementTypes::MoveForwardDirection;

    void ReadFields(Platform::FieldReader& fields);
};

} // namespace Vornkit::Assembly::Joystick
