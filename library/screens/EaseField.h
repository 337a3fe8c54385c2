#pragma once

#include <string_view>

#include "platform/tween/Ease.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Screens {

// Reads an easing by its name ("OutBack"); a field that is absent keeps `ease`, an unknown name
// fails with the file and the field's path.
void ReadEase(Platform::FieldReader& fields, std::string_view name, Platform::Ease& ease);

} // namespace Vornkit::Assembly::Screens
