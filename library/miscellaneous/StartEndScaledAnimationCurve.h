#pragma once

#include <string>

#include "library/miscellaneous/IScaledAnimationCurve.h"

namespace Vornkit::Assembly::Miscellaneous::Model {

// A normalised curve with a length x that blends from yStart to yEnd, kept in settings records.
// The default curve is the same smoothstep as ScaledAnimationCurve's.
class StartEndScaledAnimationCurve : public IScaledAnimationCurve {
public:
    StartEndScaledAnimationCurve();

    Platform::AnimationCurve animationCurve;
    float x = 1.0f;
    float yStart = 0.0f;
    float yEnd = 0.0f;
    std::string labelX = "x";
    std::string labelYStart = "y start";
    std::string labelYEnd = "y end";

    float X() const override { return x; }
    void SetX(float value) { x = value; }
    // The labels for the editing tools: "<labelX> (x)", "<labelYStart> (y0)", "<labelYEnd> (y1)".
    std::string LabelX() const { return labelX + " (x)"; }
    std::string LabelYStart() const { return labelYStart + " (y0)"; }
    std::string LabelYEnd() const { return labelYEnd + " (y1)"; }
    const Platform::AnimationCurve& AnimationCurve() const override { return animationCurve; }

    // yStart + (yEnd - yStart) · s with s = curve(clamp(t / x, 0, 1)) clamped to [0, 1].
    float Evaluate(float t) const override;
    // yStart + (yEnd - yStart) · curve(t / x), nothing clamped.
    float EvaluateUnclamped(float t) const override;
};

} // namespace Vornkit::Assembly::Miscellaneous::Model
