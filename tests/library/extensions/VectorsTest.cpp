/*
 * These tests check vector helpers for absolute values, projection, interpolation and random picks
 * from a range held in a vector. Random picks draw either from a generator passed in or from the
 * engine, and only the engine form needs the fixture.
 */
#include "library/extensions/Vectors.h"

#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/core/Random.h"

namespace {

using Platform::Vector2;
using Platform::Vector2Int;
using Platform::Vector3;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Vectors;

TEST(VectorsTest, AbsProjectionAndInterpolation) {
    EXPECT_EQ(Vectors::Abs(Vector3(-1, 2, -3)), Vector3(1, 2, 3));
    // The result takes x and z and drops y.
    EXPECT_EQ(Vectors::ToVector2(Vector3(1, 2, 3)), Vector2(1, 3));
    struct Case {
        float t;
        float expected;
    };
    // The factor is clamped to 0 to 1: 0.25 gives 2 + 4 * 0.25 = 3, while -1 and 3 give the ends 2
    // and 6.
    for (const Case& c : {Case{-1, 2}, Case{0, 2}, Case{0.25f, 3}, Case{1, 6}, Case{3, 6}}) {
        EXPECT_FLOAT_EQ(Vectors::Interpolate(Vector2(2, 6), c.t), c.expected) << c.t;
    }
}

TEST(VectorsTest, APassedGeneratorInterpolatesAtItsNextDoubleOrGivesItsNextInteger) {
    // Equal seeds give equal sequences. Each helper call must use up exactly one draw, or the
    // second comparison would be out of step.
    Platform::Random random(3);
    Platform::Random same(3);
    EXPECT_FLOAT_EQ(Vectors::RandomBetween(Vector2(10, 20), random), static_cast<float>(10 + 10 * same.NextDouble()));
    EXPECT_FLOAT_EQ(Vectors::RandomBetween(Vector2Int(-5, 5), random), static_cast<float>(same.Next(-5, 5)));
}

class VectorsEngineTest : public TestSupport::EngineFixture {};

TEST_F(VectorsEngineTest, IntegerRangesExcludeTheirEndFloatRangesIncludeBoth) {
    bool sawThree = false;
    bool sawOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int integer = Vectors::RandomBetween(Vector2Int(1, 3), GetEngine());
        ASSERT_TRUE(integer == 1 || integer == 2) << integer;
        const float real = Vectors::RandomBetween(Vector2(1, 3), GetEngine());
        ASSERT_GE(real, 1.0f);
        ASSERT_LE(real, 3.0f);
        sawOne |= integer == 1;
        // A new seed in each round covers the passed-generator form, which must not return the end
        // value 3 either.
        Platform::Random passed(static_cast<std::uint64_t>(i));
        sawThree |= Vectors::RandomBetween(Vector2Int(1, 3), passed) == 3.0f;
    }
    EXPECT_TRUE(sawOne);
    EXPECT_FALSE(sawThree);
    EXPECT_EQ(Vectors::RandomBetween(Vector2Int(4, 4), GetEngine()), 4) << "an empty range gives its start";
}

} // namespace
