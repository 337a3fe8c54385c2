#pragma once

#include <string_view>

#include "platform/services/HapticType.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Feedback {

// Reads a haptic pulse type by its name ("LightImpact"); a field that is absent keeps `value`.
void ReadHapticType(Platform::FieldReader& fields, std::string_view name, Platform::HapticType& value);

} // namespace Vornkit::Assembly::Feedback
