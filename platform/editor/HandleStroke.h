#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

// The parts of a transform handle: its three axes (x, y, z) and its centre.
enum class HandlePart : std::int8_t { None = -1, X = 0, Y = 1, Z = 2, Centre = 3 };

// One piece of a transform handle as it looks on the screen, in pixels from the bottom left: a
// line through its points (a ring repeats its first point at the end) or a filled convex shape.
// A drawing backend draws these as they are; the handle hit-tests the same pieces, so what is
// seen is what can be grabbed.
struct HandleStroke {
    enum class Kind : std::uint8_t { Line, Filled };

    HandlePart part = HandlePart::None;
    Kind kind = Kind::Line;
    std::vector<Vector2> points;
    Color color;
    float width = 2.0f;
};

} // namespace Platform
