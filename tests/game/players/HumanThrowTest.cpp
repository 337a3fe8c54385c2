/*
 * Plays the human's turn from swipe to payout and checks which swipes throw, how hard, and what
 * follows. A scripted swipe reaches the throw state, which starts the animation; the roll leaves
 * the hand at the release, and the player waits for a result before the next throw begins. The
 * tests follow this chain by stepping until a state, an animation or the money changes. Swipe
 * lengths turn into speeds at 0.01 per pixel under the settings used here, so 800 pixels give 8.
 * Control must be given before any swipe counts.
 */
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Players/PlayerIdleState.h"
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Roll/RollFailThrowState.h"
#include "_Game/Scripts/Roll/RollIdleState.h"
#include "_Game/Scripts/Roll/RollMoveToTableState.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace PlayerTests {
namespace {

using Tossmark::HumanPlayerThrowState;
using Tossmark::PlayerWaitForResultState;
using Tossmark::RollController;
using Vornkit::Assembly::StateMachine::StateMachineController;

class HumanThrowTest : public PlayerWorld {
protected:
    // Loads a table that pays 100 everywhere and lets the human throw.
    Tossmark::HumanPlayerController& Ready() {
        LoadLevel({{false, 100}});
        GiveControl();
        // The throw state and the roll in the hand are there only after some frames, so the
        // callers can swipe at once.
        Step(2, kDt);
        return Human();
    }

    static StateMachineController& MachineOf(const RollController& roll) {
        auto* machine = roll.Owner().GetComponentInChildren<StateMachineController>();
        // Throwing ends the test with a clear message where a null machine would crash the whole
        // run.
        if (machine == nullptr) throw std::logic_error("a roll without its state machine");
        return *machine;
    }
    static bool InHand(const Platform::Ref<RollController>& roll) {
        // The reference is tested first, because a roll that has faded away leaves it empty.
        return roll && MachineOf(*roll).IsState<Tossmark::RollIdleState>();
    }
    double Now() { return GetEngine().GetTime().GameTime(); }
};

TEST_F(HumanThrowTest, AGoodSwipeThrowsTheRollOntoTheTableItsZonePaysAndTheNextThrowFollowsTheCleanUp) {
    // Does the steps of Ready by hand, since the idle state before control is given is part of
    // what is checked.
    LoadLevel({{false, 100}});
    Tossmark::HumanPlayerController& human = Human();
    EXPECT_TRUE(IsIn<Tossmark::PlayerIdleState>(human));
    EXPECT_EQ(human.GetCharacterView().PlayerMoney().GetText(), "$0");
    Step(10, kDt);
    EXPECT_TRUE(IsIn<Tossmark::PlayerIdleState>(human)) << "no throwing without control";
    GiveControl();
    Step(2, kDt);
    ASSERT_TRUE(IsIn<HumanPlayerThrowState>(human));
    // Kept as a Ref to this one roll, so that its destruction can be seen at the end of the test.
    const Platform::Ref<RollController> roll = human.CurrentRoll();
    ASSERT_TRUE(InHand(roll));
    EXPECT_EQ(roll->GetTransform().Parent(), &human.RollContainer()) << "the roll sits in the hand";

    SwipeUp(800.0f);
    ASSERT_TRUE(StepUntil([&] { return AnimatorStateOf(human) == "Throw"; }, 1.0f));
    const std::shared_ptr<HumanPlayerThrowState> throwing = StateOf<HumanPlayerThrowState>(human);
    EXPECT_TRUE(throwing->IsThrowing());
    EXPECT_NEAR(throwing->LastThrowSpeed(), 8.0f, 1e-3f);
    EXPECT_TRUE(InHand(roll)) << "the roll leaves the hand at the release, not at the swipe";

    ASSERT_TRUE(StepUntil([&] { return IsIn<PlayerWaitForResultState>(human); }, 1.0f));
    // The throw is judged at the release: by the time the player waits, a roll that was too weak
    // would already be in its fail state.
    EXPECT_FALSE(MachineOf(*roll).IsState<Tossmark::RollFailThrowState>()) << "a good throw flies to the table";
    ASSERT_TRUE(StepUntil([&] { return human.Money() > 0; }, 10.0f));
    // Read before any further step, so it is the time of the very frame in which the money
    // arrived.
    const double resultTime = Now();
    EXPECT_EQ(human.Money(), 100);
    EXPECT_EQ(human.GetCharacterView().PlayerMoney().GetText(), "$100");
    const Platform::Text& earn = human.GetEarnView().GetText();
    EXPECT_EQ(earn.GetText(), "+100");
    EXPECT_EQ(earn.GetColor(), Settings().playerEarnMoneyColor);
    EXPECT_EQ(StateOf<PlayerWaitForResultState>(human)->ValueResult()->Value(), 100);
    EXPECT_EQ(PulsesOf(Platform::HapticType::MediumImpact), 1) << "the human feels its earning";

    ASSERT_TRUE(StepUntil([&] { return IsIn<HumanPlayerThrowState>(human); }, 2.0f));
    // The next throw has to wait for both the trail's fade and the roll's disappearance, so the
    // two delays add up. Two frames either way allow for the frame grid.
    const float cleanUp = Settings().rollTrailFadeDelay + Settings().rollDisappearDelayAfterRow;
    // The waits count from the frame the result was taken in.
    EXPECT_GE(Now() - resultTime, cleanUp - 2 * kDt);
    EXPECT_LE(Now() - resultTime, cleanUp + 2 * kDt);
    EXPECT_FALSE(roll) << "the thrown roll has faded away";
    // The throw state begins before it has a roll to show; one more frame puts the new one in the
    // hand.
    Step(1, kDt);
    EXPECT_TRUE(InHand(human.CurrentRoll())) << "a new roll for the next throw";
    EXPECT_EQ(human.Money(), 100) << "the result was taken once";
}

TEST_F(HumanThrowTest, WithoutCleanUpDelaysTheNextThrowBeginsInTheFrameTheResultIsTaken) {
    Settings().rollTrailFadeDelay = 0.0f;
    // The delays add up to 0 + -1 = -1, so no waiting time is left.
    Settings().rollDisappearDelayAfterRow = -1.0f;
    Tossmark::HumanPlayerController& human = Ready();
    SwipeUp(800.0f);
    ASSERT_TRUE(StepUntil([&] { return human.Money() > 0; }, 10.0f));
    // No frame is stepped after the money arrives, so the state change must have happened in that
    // same frame.
    EXPECT_TRUE(IsIn<HumanPlayerThrowState>(human));
}

TEST_F(HumanThrowTest, SwipesThatAreTooShortOrPointAwayFromUpDoNothing) {
    Tossmark::HumanPlayerController& human = Ready();
    // The same roll is followed through all the cases, to show that a rejected swipe neither
    // throws nor replaces it.
    const Platform::Ref<RollController> roll = human.CurrentRoll();
    struct Case {
        const char* what;
        Platform::Vector2 from, to;
    };
    // Only the first case is too short: 50 pixels give 0.5. The others are about 608, 707 and 800
    // pixels long, so their direction alone can get them rejected. The sideways one goes 600
    // across and 100 up, which is about 80 degrees from straight up.
    const Case cases[] = {
        {"too short (0.5 < 1)", {540, 300}, {540, 350}},
        {"sideways (80 degrees)", {200, 300}, {800, 400}},
        {"slanted (45 degrees)", {200, 300}, {700, 800}},
        {"downwards (180 degrees)", {540, 1500}, {540, 700}},
    };
    for (const Case& c : cases) {
        Swipe(c.from, c.to);
        // Gives a wrongly accepted swipe time to show itself in the state and the animation.
        Step(20, kDt);
        EXPECT_TRUE(IsIn<HumanPlayerThrowState>(human)) << c.what;
        EXPECT_FALSE(StateOf<HumanPlayerThrowState>(human)->IsThrowing()) << c.what;
        EXPECT_NE(AnimatorStateOf(human), "Throw") << c.what;
        EXPECT_TRUE(InHand(roll)) << c.what;
    }
    // Straight after, a good swipe throws that same roll.
    SwipeUp(800.0f);
    ASSERT_TRUE(StepUntil([&] { return IsIn<PlayerWaitForResultState>(human); }, 1.0f));
    EXPECT_EQ(human.CurrentRoll(), roll);
    EXPECT_FALSE(InHand(roll));
}

TEST_F(HumanThrowTest, AWeakSwipeThrowsAFailedRollThatEarnsNothing) {
    Tossmark::HumanPlayerController& human = Ready();
    const Platform::Ref<RollController> roll = human.CurrentRoll();
    SwipeUp(300.0f); // speed 3: above the throwing minimum of 1, below the step's bar of 5
    ASSERT_TRUE(StepUntil([&] { return AnimatorStateOf(human) == "Throw"; }, 1.0f)) << "the throw animation plays";
    ASSERT_TRUE(StepUntil([&] { return IsIn<PlayerWaitForResultState>(human); }, 1.0f));
    EXPECT_TRUE(MachineOf(*roll).IsState<Tossmark::RollFailThrowState>());
    EXPECT_NEAR(roll->Speed(), 3.0f, 1e-3f);

    // HasResult turns true for a miss as well, with ValueResult left empty. Waiting for money here
    // would run into the time limit, as a miss pays nothing.
    ASSERT_TRUE(StepUntil([&] { return StateOf<PlayerWaitForResultState>(human)->HasResult(); }, 5.0f));
    EXPECT_FALSE(StateOf<PlayerWaitForResultState>(human)->ValueResult()) << "it fell beside the table";
    EXPECT_EQ(human.Money(), 0);
    EXPECT_EQ(human.GetEarnView().GetText().GetText(), "") << "no earn text for nothing";
    EXPECT_EQ(PulsesOf(Platform::HapticType::MediumImpact), 0);
    ASSERT_TRUE(StepUntil([&] { return IsIn<HumanPlayerThrowState>(human); }, 2.0f));
    Step(1, kDt);
    EXPECT_TRUE(InHand(human.CurrentRoll()));
    // A miss leaves the player on the step it threw from.
    EXPECT_EQ(human.CurrentStep(), 0);
}

TEST_F(HumanThrowTest, ASecondSwipeDuringTheThrowAnimationChangesNothingAndAnEndedStateHearsNoMore) {
    Tossmark::HumanPlayerController& human = Ready();
    SwipeUp(800.0f);
    ASSERT_TRUE(StepUntil([&] { return AnimatorStateOf(human) == "Throw"; }, 1.0f));
    // The shared pointer keeps this state object alive after the player has moved on, so it can
    // still be asked for its last speed.
    const std::shared_ptr<HumanPlayerThrowState> throwing = StateOf<HumanPlayerThrowState>(human);
    Swipe({540, 300}, {540, 600}, 1); // speed 3, within the 0.2 s before the release
    ASSERT_TRUE(StepUntil([&] { return IsIn<PlayerWaitForResultState>(human); }, 1.0f));
    EXPECT_NEAR(throwing->LastThrowSpeed(), 8.0f, 1e-3f);
    // The tolerance leaves 7.5 to 8.5, wide enough for the slowing in flight and far from the 3 of
    // the second swipe.
    EXPECT_NEAR(human.CurrentRoll()->Speed(), 8.0f, 0.5f) << "thrown with the first swipe (less the flight's decay)";
    EXPECT_FALSE(MachineOf(*human.CurrentRoll()).IsState<Tossmark::RollFailThrowState>());

    // If the ended state still listened, these 100 pixels would change its speed from 8 to 1.
    Swipe({540, 300}, {540, 400});
    Step(20, kDt);
    EXPECT_NEAR(throwing->LastThrowSpeed(), 8.0f, 1e-3f) << "the ended state no longer listens";
}

TEST_F(HumanThrowTest, AFingerAlreadyDownWhenTheThrowBeginsThrowsNothingWhenItLifts) {
    Tossmark::HumanPlayerController& human = Ready();
    SwipeUp(800.0f);
    ASSERT_TRUE(StepUntil([&] { return IsIn<PlayerWaitForResultState>(human); }, 1.0f));
    // The finger goes down while no throw state is listening, so the next state gets the lift
    // without its start. Measured from the corner (0, 0), that lift would pass for a swipe of
    // about 1225 pixels.
    Touches().Down(0, {540.0f, 1100.0f}); // an early start of the next swipe, during the wait
    ASSERT_TRUE(StepUntil([&] { return IsIn<HumanPlayerThrowState>(human); }, 10.0f));
    const std::shared_ptr<HumanPlayerThrowState> throwing = StateOf<HumanPlayerThrowState>(human);
    Touches().Up(0);
    Step(20, kDt);
    EXPECT_TRUE(IsIn<HumanPlayerThrowState>(human));
    EXPECT_FALSE(throwing->IsThrowing()) << "no swipe from the screen's corner";
    // The state is new and has taken no swipe, so its speed is still exactly zero, not merely
    // below the minimum.
    EXPECT_EQ(throwing->LastThrowSpeed(), 0.0f);
    // A complete swipe reaches the same state object, which shows that the stray lift did not
    // leave it deaf.
    SwipeUp(800.0f);
    EXPECT_TRUE(StepUntil([&] { return throwing->IsThrowing(); }, 1.0f)) << "the next real swipe throws";
}

TEST_F(HumanThrowTest, AChangeOfThrowSpeedAppliesToTheNextSwipe) {
    Tossmark::HumanPlayerController& human = Ready();
    // 80 pixels at 0.01 give 0.8, below the minimum of 1. The speed is stored before the swipe is
    // judged, so a rejected one can be read too.
    SwipeUp(80.0f);
    Step(20, kDt);
    const std::shared_ptr<HumanPlayerThrowState> throwing = StateOf<HumanPlayerThrowState>(human);
    EXPECT_NEAR(throwing->LastThrowSpeed(), 0.8f, 1e-4f) << "kept although rejected";
    EXPECT_FALSE(throwing->IsThrowing());

    // The same 80 pixels now give 80 x 0.1 = 8. The state object is the one from before, so the
    // factor has to be read at each swipe and not kept from when the state began.
    Settings().playerThrowSpeed = 0.1f; // as the debug options do while a state runs
    SwipeUp(80.0f);
    ASSERT_TRUE(StepUntil([&] { return throwing->IsThrowing(); }, 1.0f));
    EXPECT_NEAR(throwing->LastThrowSpeed(), 8.0f, 1e-3f);
    // The swipe goes straight up, so the whole speed lies in y.
    EXPECT_NEAR(throwing->LastThrowVector().y, 8.0f, 1e-3f);
}

} // namespace
} // namespace PlayerTests
