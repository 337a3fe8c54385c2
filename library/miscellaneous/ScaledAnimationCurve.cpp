/*
 * Samples a normalised curve at a fraction of x, with both evaluation forms dividing through
 * CurveRatio.
 */
#include "library/miscellaneous/ScaledAnimationCurve.h"

#include <limits>

#include "platform/math/Mathf.h"

namespace Vornkit::Assembly::Miscellaneous::Model {

float CurveRatio(float t, float x) {
    if (x != 0.0f) return t / x;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return t < 0.0f ? -kInfinity : kInfinity;
}

ScaledAnimationCurve::ScaledAnimationCurve() : animationCurve(Platform::AnimationCurve::EaseInOut(0, 0, 1, 1)) {}

float ScaledAnimationCurve::Evaluate(float t) const {
    // With x = 2, y = 3 and t = 1 the default curve is read at 0.5, giving 0.5 · 3 = 1.5; an
    // infinite ratio clamps to 0 or 1.
    return animationCurve.Evaluate(Platform::Mathf::Clamp01(CurveRatio(t, x))) * y;
}

// The same inputs read the curve at 3 · 1 / 2 = 1.5.
float ScaledAnimationCurve::EvaluateUnclamped(float t) const { return animationCurve.Evaluate(CurveRatio(y * t, x)); }

std::shared_ptr<ScaledAnimationCurve> ScaledAnimationCurve::Clone() const {
    auto clone = std::make_shared<ScaledAnimationCurve>();
    clone->animationCurve = Platform::AnimationCurve(animationCurve.Keys());
    clone->x = x;
    clone->y = y;
    return clone;
}

} // namespace Vornkit::Assembly::Miscellaneous::Model
