#pragma once

#include "platform/tween/AnimationCurve.h"

namespace Vornkit::Assembly::Miscellaneous::Model {

// A designer's curve normalised to [0, 1] on both axes, stretched to a length X in the caller's
// time unit and scaled to the caller's values.
class IScaledAnimationCurve {
public:
    virtual ~IScaledAnimationCurve() = default;

    // The curve's length in the caller's time unit.
    virtual float X() const = 0;
    virtual const Platform::AnimationCurve& AnimationCurve() const = 0;
    // The value at time t, with t clamped to [0, X].
    virtual float Evaluate(float t) const = 0;
    // The value at time t with nothing clamped (the curve itself holds its end values).
    virtual float EvaluateUnclamped(float t) const = 0;
};

} // namespace Vornkit::Assembly::Miscellaneous::Model
