#pragma once

namespace Platform {

// Optional rounding of what the transform handles set: positions to a grid in metres (world
// coordinates along the dragged axes), turns to a step in degrees (of the angle turned since the
// drag began), scales to a step (the scaled axis's value, or the factor when all three axes scale
// together). A step of 0 or less leaves its kind unrounded; nothing is rounded while `enabled` is
// false.
struct HandleSnapping {
    bool enabled = false;
    float grid = 0.1f;
    float angle = 15.0f;
    float scale = 0.1f;

    float Position(float metres) const { return Round(metres, grid); }
    float Angle(float degrees) const { return Round(degrees, angle); }
    float Scale(float factor) const { return Round(factor, scale); }

private:
    float Round(float value, float step) const;
};

} // namespace Platform
