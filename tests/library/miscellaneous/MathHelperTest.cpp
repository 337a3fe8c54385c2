/*
 * Checks two static helpers against fixed values: rounding a float to an int, and turning a point
 * about a pivot by Euler angles in degrees.
 */
#include "library/miscellaneous/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Platform::Vector3;
using Vornkit::Assembly::Miscellaneous::Helpers::MathHelper;

TEST(MathHelperTest, RealRoundToIntRoundsPositiveHalvesUpAndTruncatesNegatives) {
    struct Case {
        float value;
        int expected;
    };
    // Negatives just lose their fraction, so -2.7 gives -2 where usual rounding gives -3. Values
    // beyond the int range stop at its limits and NaN gives 0; a bare cast would be undefined for
    // these.
    const Case cases[] = {
        {0.5f, 1},
        {2.5f, 3},
        {2.49f, 2},
        {3.0f, 3},
        {0.0f, 0},
        {-0.5f, 0},
        {-2.5f, -2},
        {-2.7f, -2},
        {-3.0f, -3},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MathHelper::RealRoundToInt(c.value), c.expected) << c.value;
}

TEST(MathHelperTest, RotatePointAroundPivotUsesTheEulerOrderZThenXThenY) {
    auto expectNear = [](const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    };
    // Only the offset from the pivot turns: (2, 1, 1) - (1, 1, 1) = (1, 0, 0) becomes (0, 0, -1),
    // and adding the pivot back gives (1, 1, 0).
    const Vector3 pivot(1, 1, 1);
    // 90 degrees about y turns +x into -z around the pivot.
    expectNear(MathHelper::RotatePointAroundPivot(Vector3(2, 1, 1), pivot, Vector3(0, 90, 0)), Vector3(1, 1, 0));
    // z first, then x: +x -> +y (about z) -> +z (about x).
    expectNear(MathHelper::RotatePointAroundPivot(Vector3(2, 1, 1), pivot, Vector3(90, 0, 90)), Vector3(1, 1, 2));
    // The offset is zero here, so no angles can move the point.
    expectNear(MathHelper::RotatePointAroundPivot(pivot, pivot, Vector3(30, 40, 50)), pivot);
}

} // namespace
