#pragma once

#include <cstdint>

namespace Platform {

// The shape of a tween's progress over time. The standard easing set: each family comes as In
// (slow start), Out (slow end) and InOut (slow at both ends). Easing::Evaluate gives the formulas.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How many values Ease has (for tables and loops over every easing).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

} // namespace Platform
