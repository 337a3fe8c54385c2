#pragma once

#include <memory>
#include <string>

#include "library/miscellaneous/IScaledAnimationCurve.h"

namespace Vornkit::Assembly::Miscellaneous::Model {

// A normalised curve with a length x and a height y, kept in settings records. The default curve
// goes from (0, 0) to (1, 1) with flat ends: the smoothstep 3s² - 2s³.
class ScaledAnimationCurve : public IScaledAnimationCurve {
public:
    ScaledAnimationCurve();

    Platform::AnimationCurve animationCurve;
    float x = 1.0f;
    float y = 1.0f;
    std::string labelX = "x";
    std::string labelY = "y";

    float X() const override { return x; }
    void SetX(float value) { x = value; }
    float Y() const { return y; }
    void SetY(float value) { y = value; }
    // The labels for the editing tools: "<labelX> (x)", "<labelY> (y)".
    std::string LabelX() const { return labelX + " (x)"; }
    std::string LabelY() const { return labelY + " (y)"; }
    const Platform::AnimationCurve& AnimationCurve() const override { return animationCurve; }

    // curve(clamp(t / x, 0, 1)) · y. With x = 0 the curve's end counts as reached at once.
    float Evaluate(float t) const override;
    // curve(y · t / x): here y scales the curve's input, not its output (with y = 1 both forms
    // agree inside the range).
    float EvaluateUnclamped(float t) const override;
    // A new record with a copy of the keys and the same x and y; the labels are the defaults.
    std::shared_ptr<ScaledAnimationCurve> Clone() const;
};

// t / x, with x = 0 giving an infinity of t's sign (0 counts as positive) rather than NaN.
float CurveRatio(float t, float x);

} // namespace Vornkit::Assembly::Miscellaneous::Model
