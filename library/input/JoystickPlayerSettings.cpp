/*
 * Maps the data fields of the joystick movement settings onto the record's members, handing the
 * speed curve to the shared curve reader because it is a nested record.
 */
#include "library/input/JoystickPlayerSettings.h"

#include "library/input/detail/ScaledCurveFields.h"
#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Joystick {

void JoystickPlayerSettings::ReadFields(Platform::FieldReader& fields) {
    fields("playerRotationSpeed", playerRotationSpeed);
    fields("playerRotationSpeedTopVelocityMultiplier", playerRotationSpeedTopVelocityMultiplier);
    fields("playerSpeedDeadZonePercentage", playerSpeedDeadZonePercentage);
    Detail::ReadScaledCurve(fields, "playerSpeed", playerSpeed);
    // Data picks the mode by name, so a new enumerator needs an entry here before data can select
    // it.
    fields.ReadEnum("movementType", movementType,
                    {{"MoveForwardDirection", JoystickPlayerMovementTypes::MoveForwardDirection},
                     {"MoveJoystickDirection", JoystickPlayerMovementTypes::MoveJoystickDirection}});
}

} // namespace Vornkit::Assembly::Joystick
