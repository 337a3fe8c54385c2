/*
 * Pins down the seeded number generator: its exact sequence for one seed, and the bounds of its
 * integer and floating-point ranges.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace {

TEST(RandomTest, ASeedGivesTheSameSequenceEverywhere) {
    // Golden values of the fixed algorithm: a change here changes every seeded level order.
    Platform::Random random(12345);
    EXPECT_EQ(random.Next(), 1157259133);
    EXPECT_EQ(random.Next(), 1249160507);
    EXPECT_EQ(random.Next(100), 47);
    random.Seed(12345);
    EXPECT_EQ(random.Next(), 1157259133) << "reseeding restarts the sequence";
}

// Integer ranges exclude their upper bound: Next(-3, 4) can give -3 to 3, seven values, and 2000
// draws must hit them all. The float Range may return its upper bound, hence the looser check on
// 5.0f.
TEST(RandomTest, RangesStayInsideTheirBounds) {
    Platform::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Next(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float f = random.Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
        ASSERT_GE(random.Next(), 0);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.Next(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(random.Next(0), 0);
}

} // namespace
