/*
 * Steps punch and shake tweens frame by frame and compares the transform with a formula or with
 * bounds. Both effects swing around the value the target had at the start and must hand it back
 * bit for bit, whether they run out or are completed early. Shakes draw on the random seed of
 * Tweens(), so a test that needs a repeatable path sets the seed before it creates the tween.
 */
#include "TweenTestSupport.h"

#include <cmath>

#include "platform/tween/TransformTweens.h"

namespace {

using Platform::Tween;
using Platform::Vector3;
using TweenTests::NearVector;
namespace TransformTweens = Platform::TransformTweens;

class PunchShakeTest : public TweenTests::TweenFixture {};

TEST_F(PunchShakeTest, APunchFollowsItsFormulaAndEndsExactlyAtTheStart) {
    const Vector3 rest(1.25f, 0.8f, 3.1f);
    Moved().SetLocalScale(rest);
    const Vector3 punch(0.3f, 0.3f, 0.3f);
    Tween tween = TransformTweens::PunchScale(Moved(), punch, 0.4f, 10, 0.5f);
    float highest = 0.0f, lowest = 0.0f;
    // 40 steps of 0.01 s cover the 0.4 s once. Frame 1 is at s = 0.025, where the sine is 1 and
    // the offset 0.3 * 0.975 = 0.2925; frame 3 at s = 0.075 has sine -1, giving -0.3 * 0.925 * 0.5
    // = -0.139, inside the bounds checked below.
    for (int frame = 1; frame <= 40; ++frame) {
        Step(1, 0.01f);
        const float s = std::min(frame * 0.01f / 0.4f, 1.0f);
        float wave = std::sin(2.0f * 3.14159265f * 10.0f * s);
        if (wave < 0.0f) wave *= 0.5f;
        EXPECT_THAT(Moved().LocalScale(), NearVector(rest + punch * (1.0f - s) * wave, 1e-4f)) << "frame " << frame;
        highest = std::max(highest, Moved().LocalScale().x - rest.x);
        lowest = std::min(lowest, Moved().LocalScale().x - rest.x);
    }
    EXPECT_EQ(Moved().LocalScale(), rest) << "exactly the start value";
    EXPECT_FALSE(tween.IsActive());
    EXPECT_GT(highest, 0.2f);
    EXPECT_LT(lowest, -0.08f) << "elasticity 0.5 swings back past the start";
    EXPECT_GT(lowest, -0.15f) << "...but only half as far";
}

TEST_F(PunchShakeTest, CompletingAPunchSnapsBackToRest) {
    Moved().SetLocalScale(Vector3(1.0f));
    Tween first = TransformTweens::PunchScale(Moved(), Vector3(0.3f), 0.4f, 10, 1.0f);
    Step(3, 0.01f);
    EXPECT_NE(Moved().LocalScale(), Vector3(1.0f));
    first.Complete();
    EXPECT_EQ(Moved().LocalScale(), Vector3(1.0f));
    TransformTweens::PunchScale(Moved(), Vector3(0.3f), 0.4f, 10, 1.0f);
    StepSeconds(0.5f, 0.01f);
    EXPECT_EQ(Moved().LocalScale(), Vector3(1.0f)) << "the second punch starts from rest, not from a punched size";
}

TEST_F(PunchShakeTest, AShakeStaysWithinItsStrengthFadesOutAndEndsExactlyAtTheStart) {
    const Vector3 rest(4.0f, -2.0f, 7.5f);
    Moved().SetLocalPosition(rest);
    const Vector3 strength(0.2f, 0.4f, 0.1f);
    Tweens().SetRandomSeed(42);
    Tween tween = TransformTweens::ShakeLocalPosition(Moved(), 0.5f, strength, 20, 90.0f, false, true);
    // Largest offsets in the first 12 frames and in the other 38, measured relative to the
    // strength of each axis so that the strong y axis does not dominate.
    float early = 0.0f, late = 0.0f;
    for (int frame = 1; frame <= 50; ++frame) {
        Step(1, 0.01f);
        const Vector3 offset = Moved().LocalPosition() - rest;
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::fabs(offset[axis]), strength[axis] + 1e-5f);
        (frame <= 12 ? early : late) = std::max(frame <= 12 ? early : late, glm::length(offset / strength));
    }
    EXPECT_EQ(Moved().LocalPosition(), rest);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_GT(early, 0.5f) << "it shakes";
    EXPECT_LT(late, early) << "and fades out";
}

TEST_F(PunchShakeTest, ShakesAreRepeatableFromASeedAndHonourRandomnessAndSnapping) {
    // Position and seed are both reset before the tween is made, since either left over from an
    // earlier recording would change the path.
    auto record = [this](std::uint64_t seed, float randomness, bool snapping, Vector3 strength) {
        Moved().SetLocalPosition({0, 0, 0});
        Tweens().SetRandomSeed(seed);
        TransformTweens::ShakeLocalPosition(Moved(), 1.0f, strength, 10, randomness, snapping, false);
        std::vector<Vector3> path;
        for (int i = 0; i < 100; ++i) {
            Step(1, 0.01f);
            path.push_back(Moved().LocalPosition());
        }
        return path;
    };
    EXPECT_EQ(record(7, 90.0f, false, Vector3(1.0f)), record(7, 90.0f, false, Vector3(1.0f)));
    EXPECT_NE(record(7, 90.0f, false, Vector3(1.0f)), record(8, 90.0f, false, Vector3(1.0f)));

    // Randomness 0: every turn goes straight back, so the whole shake lies on one line.
    const auto line = record(3, 0.0f, false, Vector3(1.0f));
    // A point off the origin gives the direction; the cross product with it is zero for points on
    // the same line.
    const Vector3 axis = glm::normalize(line[5]);
    for (const Vector3& p : line) EXPECT_LT(glm::length(glm::cross(p, axis)), 1e-4f);

    // Snapping writes whole units only.
    for (const Vector3& p : record(5, 90.0f, true, Vector3(3.0f))) {
        EXPECT_EQ(p, glm::round(p));
    }

    // A flat strength shakes in its plane.
    for (const Vector3& p : record(9, 90.0f, false, Vector3(5.0f, 5.0f, 0.0f))) EXPECT_EQ(p.z, 0.0f);
}

TEST_F(PunchShakeTest, AShakeCutShortByCompletingItLeavesTheRestPosition) {
    const Vector3 rest(0, 1, -10);
    Moved().SetLocalPosition(rest);
    TransformTweens::ShakeLocalPosition(Moved(), 0.5f, Vector3(0.2f), 20);
    Step(10, 0.01f);
    EXPECT_NE(Moved().LocalPosition(), rest);
    // Completes by target rather than by handle, as the tween was not kept; the return value is
    // the number of tweens found.
    EXPECT_EQ(Tweens().Complete(&Moved()), 1);
    EXPECT_EQ(Moved().LocalPosition(), rest);
}

} // namespace
