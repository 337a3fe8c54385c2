/*
 * Checks how a level name and a game time are joined into an id, and how the time is written as
 * text that gives the same number when read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "library/level_management/LevelInstanceId.h"

namespace {

using Vornkit::Assembly::LevelManagement::LevelInstanceId;

TEST(LevelInstanceIdTest, NumbersAreWrittenAsTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain notation holds from 0.0001 up to below 1E+15, and values outside that range get an
    // exponent of at least two digits. The sum 0.1 + 0.2 needs 17 digits because a shorter text
    // would read back as a different double.
    const Case cases[] = {
        {12.5, "12.5"},
        {3.0, "3"},
        {0.1, "0.1"},
        {0.0, "0"},
        {-0.0, "-0"},
        {100.0, "100"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234.015625, "1234.015625"},
        {-7.25, "-7.25"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {1e14, "100000000000000"},
        {123456789012345.6, "123456789012345.6"},
        {1e15, "1E+15"},
        {1.2345678901234568e17, "1.2345678901234568E+17"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelInstanceId::FormatNumber(c.value), c.text) << c.text;
}

TEST(LevelInstanceIdTest, AnIdIsTheNameABlankAndTheGameTime) {
    EXPECT_EQ(LevelInstanceId::Make("Level05", 12.5), "Level05 12.5");
    EXPECT_EQ(LevelInstanceId::Make("Level 7", 3.0), "Level 7 3");
}

} // namespace
