/*
 * Checks curves built from keyframes, where each key has a time, a value and a slope on either
 * side. Between two keys the value follows a cubic Hermite segment, and outside the keys the
 * nearest end value is held. The expected numbers come from formulas written out here, so the
 * curve is not compared with itself. Special cases cover steps, empty and single-key curves and
 * keys added or removed later.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/tween/AnimationCurve.h"

namespace {

using Platform::AnimationCurve;
using Platform::Keyframe;

TEST(AnimationCurveTest, FlatTangentsGiveTheSmoothstepAndTheEndsAreHeld) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (const float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        // With both slopes zero the Hermite form shrinks to this polynomial: at 0.25 it gives
        // 0.1875 - 0.03125 = 0.15625.
        EXPECT_NEAR(curve.Evaluate(s), 3 * s * s - 2 * s * s * s, 1e-6f) << s;
    }
    EXPECT_EQ(curve.Evaluate(-4.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 1.0f);
    // NaN has no place on the time axis and gives the first key's value instead of spreading into
    // the result.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurveTest, SegmentsFollowTheHermiteFormWithTheKeysTangents) {
    // Keys given out of order; slopes in value per second over segments of different lengths.
    const AnimationCurve curve{{2.0f, 4.0f, -1.0f, 3.0f}, {0.0f, 1.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 0.5f, 0.0f}};
    ASSERT_EQ(curve.KeyCount(), 3);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    // Here s runs from 0 to 1 within the segment, so slopes per second are multiplied by its
    // length in seconds.
    auto hermite = [](float p0, float m0, float p1, float m1, float span, float s) {
        return (2 * s * s * s - 3 * s * s + 1) * p0 + (s * s * s - 2 * s * s + s) * span * m0 +
               (-2 * s * s * s + 3 * s * s) * p1 + (s * s * s - s * s) * span * m1;
    };
    // Time 0.5 in the segment from 0 to 2 is s = 0.25, and the result is 2.125.
    EXPECT_NEAR(curve.Evaluate(0.5f), hermite(1, 2, 4, -1, 2, 0.25f), 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.5f), hermite(4, 3, 0, 0.5f, 1, 0.5f), 1e-5f);
    EXPECT_EQ(curve.Evaluate(2.0f), 4.0f) << "exactly on a key";
    // The slope at a key is its tangent: the left tangent of the middle key is -1.
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(2.0f) - curve.Evaluate(2.0f - h)) / h, -1.0f, 2e-2f);
    EXPECT_NEAR((curve.Evaluate(2.0f + h) - curve.Evaluate(2.0f)) / h, 3.0f, 2e-2f);
}

TEST(AnimationCurveTest, LinearStepEmptySingleAndEditedCurves) {
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    // The line rises 10 in 2 seconds, so half a second after its start it is at 10 + 2.5.
    EXPECT_NEAR(line.Evaluate(1.5f), 12.5f, 1e-5f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope on the sides facing each other makes a step: the left value holds right up
    // to the next key, which then applies from its exact time.
    const AnimationCurve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ((AnimationCurve{{2, 7, 0, 0}}).Evaluate(-1.0f), 7.0f);

    AnimationCurve edited = AnimationCurve::Linear(0, 0, 2, 2);
    // AddKey returns the index in time order, 1 between the keys at 0 and 2.
    EXPECT_EQ(edited.AddKey({1.0f, 5.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(edited.Evaluate(1.0f), 5.0f);
    edited.RemoveKey(1);
    // No key has index 7, and the call changes nothing. With the middle key gone the straight line
    // is back, 1 at time 1.
    edited.RemoveKey(7);
    EXPECT_NEAR(edited.Evaluate(1.0f), 1.0f, 1e-5f);
}

} // namespace
