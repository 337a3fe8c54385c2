/*
 * Checks the float and vector helpers with hand-worked values, and the damping by stepping it
 * through simulated time.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"

namespace {

using namespace Platform;

TEST(MathfTest, SmoothDampConvergesWithoutOvershootAtAnyFrameRate) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        // Negative until the value first passes the middle, so the time is recorded once.
        float halfway = -1.0f;
        for (float t = 0.0f; t < 2.0f; t += dt) {
            value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, dt);
            ASSERT_LE(value, 10.0f) << "overshoot at dt " << dt;
            if (halfway < 0.0f && value >= 5.0f) halfway = t;
        }
        EXPECT_NEAR(value, 10.0f, 0.01f) << "dt " << dt;
        // The time to cover half the way hardly depends on the frame rate.
        EXPECT_NEAR(halfway, 0.25f, 0.05f) << "dt " << dt;
    }
}

TEST(MathfTest, SmoothDampRespectsTheSpeedCap) {
    Vector3 velocity(0.0f);
    Vector3 position(0.0f);
    // Sixty steps of 1/60 make one second. The smoothing time of 0.1 alone would nearly reach 100,
    // so the cap of 5 decides the distance.
    for (int i = 0; i < 60; ++i)
        position = Mathf::SmoothDamp(position, Vector3(100, 0, 0), velocity, 0.1f, 1.0f / 60.0f, 5.0f);
    EXPECT_LE(position.x, 5.0f + 0.01f) << "one second at 5 units per second at most";
    EXPECT_GT(position.x, 4.0f);
}

TEST(MathfTest, AngleHelpersTakeTheShortWay) {
    // 10 - 350 = -340, which is the same turn as +20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    float velocity = 0.0f;
    const float next = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.2f, 0.1f);
    EXPECT_GT(next, 350.0f) << "moves up through 360, not down through 180";
}

TEST(MathfTest, ClampsAndInterpolates) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal bounds give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    // The share of 2 is clamped to 1.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A full step would reach 1.15; it stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The value runs up to 2 and back down, so 3.5 is 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
}

} // namespace
