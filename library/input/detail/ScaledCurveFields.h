#pragma once

#include "library/miscellaneous/ScaledAnimationCurve.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Joystick::Detail {

// Reads a scaled curve from settings data into `curve`:
//   {"x": 1, "y": 6, "keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]}
// Absent fields keep the curve's values; "keys", when given, replaces every key.
void ReadScaledCurve(Platform::FieldReader& fields, std::string_view name,
                     Miscellaneous::Model::ScaledAnimationCurve& curve);

} // namespace Vornkit::Assembly::Joystick::Detail
