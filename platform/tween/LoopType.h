#pragma once

#include <cstdint>

namespace Platform {

// What a looping tween does at the end of each cycle.
enum class LoopType : std::uint8_t {
    // Jump back to the start value and play forward again.
    Restart,
    // Play backwards to the start value, then forwards again (a cycle is one direction).
    Yoyo,
};

} // namespace Platform
