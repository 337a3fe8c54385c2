#pragma once

#include "platform/math/Color.h"

namespace Platform {

class FieldReader;

// What a camera shows where no surface is: a vertical gradient over its viewport, `top` at the top
// edge and `bottom` (the horizon) at the bottom edge. Surfaces far from the camera fade into the
// horizon colour between `hazeStart` and `hazeEnd` world units from the eye, so that a ground
// reaching further than the eye can tell blends into the sky instead of ending in a flat colour;
// with hazeEnd not beyond hazeStart nothing fades.
struct SkyGradient {
    Color top{0.45f, 0.68f, 0.92f, 1.0f};
    Color bottom{0.80f, 0.91f, 0.97f, 1.0f};
    float hazeStart = 0.0f;
    float hazeEnd = 0.0f;

    bool HasHaze() const { return hazeEnd > hazeStart; }

    // Scene data: "top", "bottom" (colours), "hazeStart", "hazeEnd" (world units, not below 0).
    void ReadFields(FieldReader& fields);
};

} // namespace Platform
