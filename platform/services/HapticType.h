#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// The kinds of haptic pulse a device can play, stored as 32-bit numbers with these values.
enum class HapticType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// "LightImpact" and so on; "Unknown" for a number outside the enumeration.
std::string_view HapticTypeName(HapticType type);

} // namespace Platform
