/*
 * Turns t into a blend factor through CurveRatio and the curve, then interpolates linearly between
 * yStart and yEnd.
 */
#include "library/miscellaneous/StartEndScaledAnimationCurve.h"

#include "library/miscellaneous/ScaledAnimationCurve.h"
#include "platform/math/Mathf.h"

namespace Vornkit::Assembly::Miscellaneous::Model {

StartEndScaledAnimationCurve::StartEndScaledAnimationCurve()
    : animationCurve(Platform::AnimationCurve::EaseInOut(0, 0, 1, 1)) {}

float StartEndScaledAnimationCurve::Evaluate(float t) const {
    // The outer clamp stops a curve whose keys overshoot 1 from carrying the result past yEnd.
    const float s = Platform::Mathf::Clamp01(animationCurve.Evaluate(Platform::Mathf::Clamp01(CurveRatio(t, x))));
    return yStart + (yEnd - yStart) * s;
}

float StartEndScaledAnimationCurve::EvaluateUnclamped(float t) const {
    return yStart + (yEnd - yStart) * animationCurve.Evaluate(CurveRatio(t, x));
}

} // namespace Vornkit::Assembly::Miscellaneous::Model
