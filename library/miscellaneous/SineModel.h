#pragma once

namespace Vornkit::Assembly::Miscellaneous::Model {

// An oscillation's amplitude and frequency (radians per unit of time).
class SineModel {
public:
    float amplitude = 1.0f;
    float frequency = 1.0f;

    // sin(frequency · time + offset) · amplitude, angles in radians.
    float Evaluate(float time, float offset = 0.0f) const;
};

} // namespace Vornkit::Assembly::Miscellaneous::Model
