/*
 * Checks when computer players throw and when their attempts are turned down. The tests read the
 * next attempt time from the throw state, step the game, and compare it with what the animator,
 * the money and the state then show. Control has to be given after the level is loaded, and two
 * frames pass before the throw states are looked at.
 */
#include <gtest/gtest.h>

#include <map>

#include "PlayerWorld.h"
#include "_Game/Scripts/Players/ComputerPlayerThrowState.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"
#include "platform/core/Engine.h"

namespace PlayerTests {
namespace {

using Tossmark::ComputerPlayerThrowState;

class ComputerThrowTest : public PlayerWorld {
protected:
    double Now() { return GetEngine().GetTime().GameTime(); }
};

TEST_F(ComputerThrowTest, ComputersThrowOnTheirOwnRandomTimerAndEarnLikeTheHuman) {
    LoadLevel({{false, 50}}, {{"Left", -1.5f, {-5.0f, 5.0f}}, {"Right", 1.5f, {-5.0f, 5.0f}}});
    GiveControl();
    Step(2, kDt);
    const double begun = Now();
    std::map<std::string, double> firstAttempt;
    std::map<std::string, double> thrownAt;
    for (const char* name : {"Left", "Right"}) {
        auto state = StateOf<ComputerPlayerThrowState>(ComputerNamed(name));
        ASSERT_TRUE(state) << name;
        firstAttempt[name] = state->AttemptTime();
        // The interval may have been drawn up to two frames before `begun` was read, so the lower
        // bound gives way by that much.
        EXPECT_GE(state->AttemptTime() - begun, 1.0 - 2 * kDt) << name;
        EXPECT_LE(state->AttemptTime() - begun, 2.0) << name;
    }
    EXPECT_NE(firstAttempt["Left"], firstAttempt["Right"]) << "each draws its own interval";

    ASSERT_TRUE(StepUntil(
        [&] {
            for (const char* name : {"Left", "Right"}) {
                // Only the first frame in the throw animation is noted; without the contains check
                // later frames would overwrite it.
                if (!thrownAt.contains(name) && AnimatorStateOf(ComputerNamed(name)) == "Throw") thrownAt[name] = Now();
            }
            return thrownAt.size() == 2;
        },
        3.0f));
    for (const char* name : {"Left", "Right"}) {
        EXPECT_GE(thrownAt[name], firstAttempt[name]) << name << " throws no earlier than its attempt";
        // A rejected first attempt would push the throw back by at least a second, far beyond
        // these two frames.
        EXPECT_LE(thrownAt[name], firstAttempt[name] + 2 * kDt) << name << " throws at its first attempt";
    }
    EXPECT_TRUE(IsIn<Tossmark::HumanPlayerThrowState>(Human())) << "the human waits for a swipe";

    ASSERT_TRUE(
        StepUntil([&] { return ComputerNamed("Left").Money() > 0 && ComputerNamed("Right").Money() > 0; }, 10.0f));
    EXPECT_EQ(ComputerNamed("Left").Money(), 50);
    EXPECT_EQ(Human().Money(), 0);
    EXPECT_TRUE(Pulses().empty()) << "computers are no feedback source";
}

TEST_F(ComputerThrowTest, AttemptsAtAnglesBeyondTheMaximumAreRejectedAndTriedAgainAtEveryInterval) {
    LoadLevel({{false, 50}}, {{"Wild", 0.0f, {40.0f, 60.0f}}});
    GiveControl();
    Step(2, kDt);
    Tossmark::ComputerPlayerController& wild = ComputerNamed("Wild");
    const std::shared_ptr<ComputerPlayerThrowState> state = StateOf<ComputerPlayerThrowState>(wild);
    ASSERT_TRUE(state);
    int attempts = 0;
    double scheduled = state->AttemptTime();
    StepUntil(
        [&] {
            // A changed time means that the attempt was made and the next one drawn.
            if (state->AttemptTime() != scheduled) {
                ++attempts;
                scheduled = state->AttemptTime();
            }
            // Returning false keeps the game running for the full 8 seconds. Even at the longest
            // interval of 2 seconds, attempts fall due at about 2, 4 and 6 seconds, which gives
            // the 3 expected below.
            return false;
        },
        8.0f);
    EXPECT_GE(attempts, 3) << "an attempt every 1 to 2 seconds";
    EXPECT_FALSE(state->IsThrowing());
    EXPECT_TRUE(IsIn<ComputerPlayerThrowState>(wild));
    EXPECT_GT(state->LastThrowSpeed(), 7.0f - 1e-3f) << "strong enough; the angle rejected it";
}

} // namespace
} // namespace PlayerTests
