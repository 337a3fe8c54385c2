/*
 * Checks three small models that turn a time into a number: a curve scaled in length and height, a
 * curve that blends between two heights, and a sine. Both curve models have a clamped and an
 * unclamped form, and the tests show where these agree and where they part ways. The models are
 * called directly, without an engine.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "library/miscellaneous/ScaledAnimationCurve.h"
#include "library/miscellaneous/SineModel.h"
#include "library/miscellaneous/StartEndScaledAnimationCurve.h"

namespace {

using Vornkit::Assembly::Miscellaneous::Model::ScaledAnimationCurve;
using Vornkit::Assembly::Miscellaneous::Model::SineModel;
using Vornkit::Assembly::Miscellaneous::Model::StartEndScaledAnimationCurve;

TEST(ScaledAnimationCurveTest, TheDefaultCurveScaledByLengthAndHeight) {
    ScaledAnimationCurve curve;
    curve.SetX(2.0f);
    curve.SetY(10.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_EQ(curve.Evaluate(2.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    // Unclamped: y scales the input. curve(10 · 0.1 / 2) = smoothstep(0.5) = 0.5, not multiplied.
    EXPECT_NEAR(curve.EvaluateUnclamped(0.1f), 0.5f, 1e-5f);
    EXPECT_EQ(curve.EvaluateUnclamped(5.0f), 1.0f) << "the curve holds its last value";

    // With y = 1 the scaling of the input drops out, and inside the length both forms come to
    // curve(t / 2).
    curve.SetY(1.0f);
    for (const float t : {0.3f, 1.1f, 1.9f}) EXPECT_NEAR(curve.Evaluate(t), curve.EvaluateUnclamped(t), 1e-6f);

    curve.SetX(0.0f); // a zero length is reached at once, without NaN
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateUnclamped(0.5f), 1.0f);
}

TEST(ScaledAnimationCurveTest, CloneCopiesKeysAndScaleButNotTheLabels) {
    ScaledAnimationCurve curve;
    curve.x = 3.0f;
    curve.y = 4.0f;
    curve.labelX = "time";
    curve.labelY = "speed";
    EXPECT_EQ(curve.LabelX(), "time (x)");
    EXPECT_EQ(curve.LabelY(), "speed (y)");
    // The default curve has two keys, and this one at 0.5 becomes the key at index 1. Removing it
    // from the original later must leave all three in the clone.
    curve.animationCurve.AddKey({0.5f, 2.0f, 0.0f, 0.0f});

    const auto clone = curve.Clone();
    EXPECT_EQ(clone->AnimationCurve(), curve.AnimationCurve());
    EXPECT_EQ(clone->X(), 3.0f);
    EXPECT_EQ(clone->Y(), 4.0f);
    EXPECT_EQ(clone->LabelX(), "x (x)");
    EXPECT_EQ(clone->LabelY(), "y (y)");
    curve.animationCurve.RemoveKey(1);
    EXPECT_EQ(clone->AnimationCurve().KeyCount(), 3) << "the clone has keys of its own";
}

TEST(StartEndScaledAnimationCurveTest, BlendsFromStartToEnd) {
    StartEndScaledAnimationCurve curve;
    EXPECT_EQ(curve.LabelX(), "x (x)");
    EXPECT_EQ(curve.LabelYStart(), "y start (y0)");
    EXPECT_EQ(curve.LabelYEnd(), "y end (y1)");
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f) << "both ends default to 0";

    // The curve gives the share of the way from start to end: at time 2 of 4 the default curve is
    // at 0.5, so the result is 10 + 0.5 × 20 = 20.
    curve.x = 4.0f;
    curve.yStart = 10.0f;
    curve.yEnd = 30.0f;
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 20.0f, 1e-4f);
    EXPECT_EQ(curve.Evaluate(9.0f), 30.0f);

    // A curve that overshoots: Evaluate clamps the blend, EvaluateUnclamped does not.
    curve.animationCurve = Platform::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    // At 2 / 4 = 0.5 the curve is 1.5. Clamped to 1 that gives the end value 30; unclamped it
    // gives 10 + 1.5 × 20 = 40.
    EXPECT_EQ(curve.Evaluate(2.0f), 30.0f);
    EXPECT_NEAR(curve.EvaluateUnclamped(2.0f), 40.0f, 1e-4f);
}

TEST(SineModelTest, EvaluatesTheScaledSine) {
    SineModel sine;
    EXPECT_EQ(sine.Evaluate(0.0f), 0.0f);
    EXPECT_NEAR(sine.Evaluate(0.0f, 3.14159265f / 2.0f), 1.0f, 1e-6f);
    sine.amplitude = 3.0f;
    sine.frequency = 2.0f;
    // The second argument is added after the frequency is applied: 0.25 × 2 + 0.1 = 0.6.
    // Multiplying it as well would give 0.7.
    EXPECT_NEAR(sine.Evaluate(0.25f, 0.1f), std::sin(0.6f) * 3.0f, 1e-6f);
}

} // namespace
