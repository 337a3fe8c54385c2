#pragma once

#include <cstdint>

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Camera::Model {

// The values of one camera shake, with the meaning of the tween engine's position shake.
struct ShakeModel {
    // Seconds.
    float Duration = 1.0f;
    // The largest displacement, in world units, on each axis.
    float Strength = 1.0f;
    // Direction changes over the shake.
    std::int32_t Vibrato = 20;
    // Degrees (0 to 180) that each new direction may deviate from the previous one.
    std::int32_t Randomness = 90;
    // The amplitude falls to zero by the end.
    bool FadeOut = true;

    // From data: "Duration", "Strength", "Vibrato", "Randomness", "FadeOut".
    void ReadFields(Platform::FieldReader& fields);
};

} // namespace Vornkit::Assembly::Camera::Model
