/*
 * Checks what follows a roll that lands in a next-step zone: the player walks backwards, and the
 * step is counted when the walk ends, not when the result comes. Each test starts with
 * ThrowToNextStep, which returns in the frame the walking state is first seen, with the player
 * still near z = -3. From there the tests step through the walk and watch position, step count,
 * control and finish signals, also when SetFinished interrupts the walk.
 */
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Players/PlayerFinishState.h"
#include "_Game/Scripts/Players/PlayerStepBackState.h"
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace PlayerTests {
namespace {

using Tossmark::HumanPlayerThrowState;
using Tossmark::PlayerFinishState;
using Tossmark::PlayerStepBackState;

// The whole table is the next-step zone.
class StepBackTest : public PlayerWorld {
protected:
    // Settings such as levelSteps have to be changed before this call, as it loads the level. It
    // returns a reference, so it cannot use ASSERT_TRUE, which needs a void function; a failed
    // wait is recorded and the test runs on.
    Tossmark::HumanPlayerController& ThrowToNextStep() {
        LoadLevel({{true, 0}});
        GiveControl();
        Step(2, kDt);
        Tossmark::HumanPlayerController& human = Human();
        SwipeUp(800.0f);
        EXPECT_TRUE(StepUntil([&] { return IsIn<PlayerStepBackState>(human); }, 10.0f));
        return human;
    }
    // Reads the flag and not the animator's state name, because the flag changes at once while the
    // state follows only as frames are stepped.
    static bool Walking(const Tossmark::AbstractPlayerController& player) {
        return player.GetCharacterView().GetAnimator().GetBool("walkBackwards");
    }
};

TEST_F(StepBackTest, ANextStepResultWalksThePlayerBackAndTheStepCountsOnlyWhenTheWalkEnds) {
    Tossmark::HumanPlayerController& human = ThrowToNextStep();
    EXPECT_EQ(human.GetEarnView().GetText().GetText(), "Next Step");
    EXPECT_EQ(human.GetEarnView().GetText().GetColor(), Settings().playerEarnNextStepColor);
    EXPECT_EQ(human.Money(), 0) << "a next step pays nothing";
    EXPECT_EQ(PulsesOf(Platform::HapticType::HeavyImpact), 1);
    EXPECT_EQ(PulsesOf(Platform::HapticType::MediumImpact), 0);
    EXPECT_EQ(human.CurrentStep(), 0);
    EXPECT_TRUE(Walking(human));

    StepSeconds(0.25f, kDt); // half of the 1 unit walked at 2 units per second
    EXPECT_TRUE(IsIn<PlayerStepBackState>(human));
    // About half the way would be z = -3.5; the wide window leaves room for the exact frame in
    // which the walk began.
    EXPECT_LT(human.GetTransform().Position().z, -3.1f);
    EXPECT_GT(human.GetTransform().Position().z, -3.9f);
    EXPECT_EQ(human.CurrentStep(), 0) << "not counted at the result, nor mid-walk";

    ASSERT_TRUE(StepUntil([&] { return human.CurrentStep() == 1; }, 1.0f));
    // One step of levelStepDistance back from the start: -3 - 1 = -4.
    EXPECT_NEAR(human.GetTransform().Position().z, -4.0f, 1e-4f);
    EXPECT_TRUE(IsIn<HumanPlayerThrowState>(human)) << "the next throw follows the walk at once";
    EXPECT_FALSE(Walking(human));
    EXPECT_TRUE(Finishes().empty()) << "one of three steps";
}

TEST_F(StepBackTest, TheLastStepTakesTheControlAndFiresTheFinishOnceAndThePlayerThrowsOnUntilSetFinished) {
    // With a single step to go, the first next-step result is also the last one.
    Settings().levelSteps = 1;
    Tossmark::HumanPlayerController& human = ThrowToNextStep();
    EXPECT_TRUE(human.HasControl());
    EXPECT_TRUE(Finishes().empty());
    ASSERT_TRUE(StepUntil([&] { return !Finishes().empty(); }, 1.0f));
    ASSERT_EQ(Finishes().size(), 1u);
    EXPECT_EQ(Finishes()[0].Get(), &human);
    EXPECT_EQ(human.CurrentStep(), 1);
    EXPECT_FALSE(human.HasControl());
    EXPECT_TRUE(IsIn<HumanPlayerThrowState>(human)) << "the finish stops no state";
    Step(30, kDt);
    EXPECT_EQ(Finishes().size(), 1u);

    // No frame is stepped before the state check, so SetFinished has to change the state within
    // the call; the animator gets two frames to reach Win.
    human.SetFinished(true);
    EXPECT_TRUE(IsIn<PlayerFinishState>(human));
    EXPECT_TRUE(StateOf<PlayerFinishState>(human)->HasWon());
    Step(2, kDt);
    EXPECT_EQ(AnimatorStateOf(human), "Win");
    // 0.1 s more than the turn takes, so the facing is read after it has ended.
    StepSeconds(Settings().finishRotateCharacterToCameraDuration + 0.1f, kDt);
    const Platform::Vector3 facing = human.GetCharacterView().GetTransform().Forward();
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "turned to look along world back, towards the camera";
}

TEST_F(StepBackTest, APlayerSetFinishedWhileWalkingStopsWalkingAtOnceButStillCountsTheStep) {
    Tossmark::HumanPlayerController& human = ThrowToNextStep();
    // 0.2 s at 2 units per second is 0.4 of the 1 unit, so the walk is cut into well before its
    // end.
    StepSeconds(0.2f, kDt);
    human.SetFinished(false);
    EXPECT_TRUE(IsIn<PlayerFinishState>(human));
    EXPECT_FALSE(Walking(human)) << "the flag is cleared at once";
    EXPECT_EQ(human.CurrentStep(), 0);

    // The walk has to outlive the state that started it, or the step would be lost when the finish
    // state takes over.
    ASSERT_TRUE(StepUntil([&] { return human.CurrentStep() == 1; }, 1.0f)) << "the walk goes on and counts";
    EXPECT_NEAR(human.GetTransform().Position().z, -4.0f, 1e-4f);
    // If the end of the walk still led on to the next throw, the player would have left the finish
    // state within these frames.
    Step(10, kDt);
    EXPECT_TRUE(IsIn<PlayerFinishState>(human)) << "without any further transition";
    EXPECT_EQ(AnimatorStateOf(human), "Lose");
}

} // namespace
} // namespace PlayerTests
