/*
 * Checks how command-line arguments become AppOptions. A table of bad argument lists is run
 * through one parameterized test, which expects each to be refused with std::invalid_argument and
 * a message containing a given text. Plain tests then cover accepted values, the defaults of the
 * balancing report and the difference between no seed and seed zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppOptions.h"

namespace AppTests {
namespace {

using Tossmark::App::AppOptions;

struct RefusedCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> arguments;
    // A part of the message: it names the option and what it needs.
    std::string says;
};

// Adds nothing to the base class; it gives the table below a suite to be attached to.
class RefusedOptionTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionTest, IsRefusedWithAMessageThatSaysWhatItNeeds) {
    try {
        AppOptions::Parse(GetParam().arguments);
        // Reached only when Parse returns normally. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "accepted " << ::testing::PrintToString(GetParam().arguments);
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos) << error.what();
    }
}

// Numbers are tried just outside their range: 18446744073709551616 is one more than the largest
// unsigned 64-bit value, and zero is refused for counts but not for the seed. Cases about one
// option carry the others it depends on: the empty screenshot name comes with --frames 5, so the
// refusal is for the name and not for missing frames.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedOptionTest,
    ::testing::Values(
        RefusedCase{"FramesZero", {"--frames", "0"}, "option --frames needs a whole number from 1 to"},
        RefusedCase{"FramesNegative", {"--frames", "-3"}, "option --frames needs a whole number from 1 to"},
        RefusedCase{"FramesNotANumber", {"--frames", "ten"}, "got 'ten'"},
        RefusedCase{"FramesWithoutValue", {"--frames"}, "option --frames needs a value"},
        RefusedCase{"LevelsZero", {"--levels", "0"}, "option --levels needs a whole number from 1 to"},
        RefusedCase{"LevelsNegative", {"--levels", "-1"}, "option --levels needs a whole number from 1 to"},
        RefusedCase{"LevelsTooLarge", {"--levels", "99999999999999999999"}, "from 1 to 9223372036854775807"},
        RefusedCase{"SeedTooLarge",
                    {"--seed", "18446744073709551616"},
                    "option --seed needs a whole number from 0 to 18446744073709551615"},
        RefusedCase{"SeedNegative", {"--seed", "-1"}, "from 0 to 18446744073709551615, got '-1'"},
        RefusedCase{"SeedNotANumber", {"--seed", "4x"}, "got '4x'"},
        RefusedCase{"EmptyDataDir", {"--data-dir", ""}, "option --data-dir needs a name, got an empty one"},
        RefusedCase{"EmptyData", {"--data", ""}, "option --data needs a name, got an empty one"},
        RefusedCase{"EmptyScreenshot", {"--frames", "5", "--screenshot", ""}, "option --screenshot needs a name"},
        RefusedCase{"ScreenshotWithoutFrames", {"--screenshot", "x.png"}, "needs the window and --frames N"},
        RefusedCase{"ScreenshotHeadless", {"--headless", "--frames", "5", "--screenshot", "x.png"}, "needs the window"},
        RefusedCase{"RunsZero", {"--balance", "--runs", "0"}, "option --runs needs a whole number from 1 to"},
        RefusedCase{"JobsZero", {"--balance", "--jobs", "0"}, "option --jobs needs a whole number from 1 to"},
        RefusedCase{"EmptyReport", {"--balance", "--report", ""}, "option --report needs a name"},
        RefusedCase{"Unknown", {"--fast"}, "unknown option '--fast'"}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

// The seed is the largest one allowed, which a signed 64-bit number could not hold, while the
// frame count is the smallest allowed.
TEST(AppOptionsTest, ReadsEveryOptionWithItsValue) {
    const AppOptions options =
        AppOptions::Parse({"--headless", "--autoplay", "--levels", "3", "--frames", "1", "--data-dir", "saves",
                           "--data", "game", "--seed", "18446744073709551615", "--fullscreen"});
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 3);
    EXPECT_EQ(options.frames, 1);
    EXPECT_EQ(options.dataDir, "saves");
    EXPECT_EQ(options.gameDataDir, "game");
    EXPECT_TRUE(options.hasSeed);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_TRUE(options.fullScreen);
}

TEST(AppOptionsTest, TheBalancingReportHasDefaultsForEverythingButTheSeed) {
    const AppOptions defaults = AppOptions::Parse({"--balance"});
    EXPECT_TRUE(defaults.balance);
    EXPECT_EQ(defaults.runs, 50);
    // The default number of jobs is only bounded, not fixed: one job at least, whatever the
    // machine.
    EXPECT_GE(defaults.jobs, 1);
    EXPECT_EQ(defaults.reportDir, "balance-report");
    const AppOptions given = AppOptions::Parse({"--balance", "--runs", "7", "--jobs", "2", "--report", "out"});
    EXPECT_EQ(given.runs, 7);
    EXPECT_EQ(given.jobs, 2);
    EXPECT_EQ(given.reportDir, "out");
}

TEST(AppOptionsTest, NoSeedLeavesTheSeedToBeDrawnAndZeroIsASeed) {
    // A seed of 0 is valid, so the value alone can't tell whether one was given; code that draws a
    // seed has to ask hasSeed.
    EXPECT_FALSE(AppOptions::Parse({}).hasSeed);
    const AppOptions zero = AppOptions::Parse({"--seed", "0"});
    EXPECT_TRUE(zero.hasSeed);
    EXPECT_EQ(zero.seed, 0u);
}

} // namespace
} // namespace AppTests
