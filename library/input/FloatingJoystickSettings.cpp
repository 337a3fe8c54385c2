/*
 * Ties the two tuning values to the data keys "maxSpeedSwipeLength" and "followTouchSpeed";
 * renaming a key disconnects existing data.
 */
#include "library/input/FloatingJoystickSettings.h"

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::FloatingJoystick::Model {

void FloatingJoystickSettings::ReadFields(Platform::FieldReader& fields) {
    fields("maxSpeedSwipeLength", maxSpeedSwipeLength)("followTouchSpeed", followTouchSpeed);
}

} // namespace Vornkit::Assembly::FloatingJoystick::Model
