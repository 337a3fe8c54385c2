/*
 * Maps each haptic type to a string literal, so the returned view stays valid for the whole run.
 */
#include "platform/services/HapticType.h"

namespace Platform {

std::string_view HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
        case HapticType::None:
            return "None";
    }
    // Reached by a number no enumerator has, such as 8; without a default above, compilers can
    // warn about a forgotten enumerator.
    return "Unknown";
}

} // namespace Platform
