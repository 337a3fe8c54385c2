/*
 * Feeds scripted fingers, keys and screen sizes into an input system and checks what each frame
 * sees. Calls on source_ are only queued; Step runs a frame in which input_ polls them, so tests
 * alternate between the two. A touch begins, moves or rests, then ends or is cancelled, and stays
 * listed for that last frame before it leaves. What starts and stops between two frames is spread
 * over two, so a frame can't miss it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "platform/core/EngineOptions.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"

namespace {

using Platform::InputSystem;
using Platform::Key;
using Platform::ScreenMetrics;
using Platform::ScriptedTouchSource;
using Platform::TouchPhase;
using Platform::Vector2;

class InputSystemTest : public TestSupport::EngineFixture {
protected:
    // input_ is declared first because source_ is created through it. source_ refers to the source
    // in use, so a test that replaces the source must not touch it afterwards.
    InputSystemTest()
        : input_(GetEngine().AddSystem<InputSystem>()),
          source_(input_.UseSource<ScriptedTouchSource>(ScreenMetrics{720, 1280, 320.0f})) {}

    InputSystem& input_;
    ScriptedTouchSource& source_;
};

TEST_F(InputSystemTest, OneFingerGoesThroughEveryPhaseAndLeavesTheFrameAfterItEnds) {
    source_.Down(7, {100, 200});
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input_.GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, Vector2(0, 0));

    // The delta is the new position minus that of the last frame: (130 - 100, 160 - 200) = (30,
    // -40).
    source_.Move(7, {130, 160});
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, Vector2(30, -40));

    // A frame without an event for the finger makes it stationary and clears the delta; the touch
    // stays listed.
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, Vector2(0, 0));

    // The finger lifts 5 pixels from its last position, and that travel still shows in the frame
    // that reports the end.
    source_.Up(7, {135, 160});
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input_.GetTouch(0).position, Vector2(135, 160));
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, Vector2(5, 0));

    Step();
    EXPECT_EQ(input_.TouchCount(), 0);
    EXPECT_EQ(input_.FindTouch(7), nullptr);
}

TEST_F(InputSystemTest, SeveralMovesBetweenFramesAddUpToOneDelta) {
    source_.Down(0, {10, 10});
    Step();
    source_.Move(0, {20, 10});
    // Both moves count against the frame's starting point: 10 to 40 and 10 to 25 give (30, 15),
    // not just the last move's (20, 15).
    source_.Move(0, {40, 25});
    Step();
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, Vector2(30, 15));
    EXPECT_EQ(input_.GetTouch(0).position, Vector2(40, 25));
}

TEST_F(InputSystemTest, TouchesAreListedInTheOrderTheyWentDownAndCloseUpWhenOneLeaves) {
    // The ids are deliberately out of numeric order, so sorting by id would fail.
    source_.Down(3, {1, 1});
    source_.Down(1, {2, 2});
    Step();
    source_.Down(9, {3, 3});
    Step();
    ASSERT_EQ(input_.TouchCount(), 3);
    EXPECT_EQ(input_.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input_.GetTouch(2).fingerId, 9);
    EXPECT_EQ(input_.GetTouch(2).phase, TouchPhase::Began);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Stationary);

    source_.Up(3);
    Step();
    // The ended touch keeps its slot for this frame; the others move up in the next, where finger
    // 1 goes from index 1 to 0.
    ASSERT_EQ(input_.TouchCount(), 3);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);

    Step();
    ASSERT_EQ(input_.TouchCount(), 2);
    EXPECT_EQ(input_.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input_.GetTouch(0).index, 0);
    EXPECT_EQ(input_.GetTouch(1).fingerId, 9);
    EXPECT_EQ(input_.GetTouch(1).index, 1);
}

TEST_F(InputSystemTest, AFingerDownAndUpBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    // A hold of 0 polls puts the down and the up into the same poll. The end is held back one
    // frame, so the beginning can be seen.
    source_.Tap(0, {50, 60}, 0);
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(input_.TouchCount(), 0);
}

TEST_F(InputSystemTest, ACancelledTouchIsReportedOnceThenGone) {
    source_.Down(0, {5, 5});
    Step();
    source_.Cancel(0);
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Cancelled);
    Step();
    EXPECT_EQ(input_.TouchCount(), 0);
}

TEST_F(InputSystemTest, BackendQuirksAreSmoothedOver) {
    // A move of an unknown finger begins it; a second down of a finger is a move; an up of an
    // unknown finger is ignored.
    source_.Move(4, {10, 10});
    // Finger 8 never went down, so its up must not add a touch: the count below stays at one.
    source_.Up(8, {1, 1});
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Began);
    // Finger 4 is already down, so this counts as a move from (10, 10), with a delta of (2, 0).
    source_.Down(4, {12, 10});
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, Vector2(2, 0));
}

TEST_F(InputSystemTest, KeysArePressedHeldAndReleasedAcrossFrames) {
    source_.PressKey(Key::F2);
    Step();
    EXPECT_TRUE(input_.GetKeyDown(Key::F2));
    EXPECT_TRUE(input_.GetKey(Key::F2));
    EXPECT_FALSE(input_.GetKey(Key::F1));

    // GetKeyDown is true only in the frame the key goes down; a repeat leaves it false while
    // GetKey stays true.
    source_.PressKey(Key::F2); // a key repeat
    Step();
    EXPECT_FALSE(input_.GetKeyDown(Key::F2));
    EXPECT_TRUE(input_.GetKey(Key::F2));

    source_.ReleaseKey(Key::F2);
    Step();
    EXPECT_TRUE(input_.GetKeyUp(Key::F2));
    EXPECT_FALSE(input_.GetKey(Key::F2));
    Step();
    EXPECT_FALSE(input_.GetKeyUp(Key::F2));
}

TEST_F(InputSystemTest, AKeyTappedBetweenTwoFramesIsDownInOneAndReleasedInTheNext) {
    source_.PressKey(Key::F1);
    // Both key events arrive in one poll. The release waits a frame, so GetKeyDown and GetKeyUp
    // are not true together.
    source_.ReleaseKey(Key::F1);
    Step();
    EXPECT_TRUE(input_.GetKeyDown(Key::F1));
    EXPECT_TRUE(input_.GetKey(Key::F1));
    EXPECT_FALSE(input_.GetKeyUp(Key::F1));
    Step();
    EXPECT_TRUE(input_.GetKeyUp(Key::F1));
    EXPECT_FALSE(input_.GetKey(Key::F1));
    Step();
    EXPECT_FALSE(input_.GetKeyUp(Key::F1)) << "the late release lasts one frame too";
}

TEST_F(InputSystemTest, ScreenComesFromTheSourceAndBadSizesAreIgnored) {
    EXPECT_EQ(input_.Screen(), ScreenMetrics{}); // nothing polled yet
    Step();
    EXPECT_EQ(input_.Screen(), (ScreenMetrics{720, 1280, 320.0f}));
    EXPECT_EQ(InputSystem::ScreenOf(GetEngine()), (ScreenMetrics{720, 1280, 320.0f}));

    // A width of 0 is refused and the earlier screen is kept.
    source_.SetScreen({0, 500, 100.0f});
    Step();
    EXPECT_EQ(input_.Screen().width, 720);

    // Here the size is good and is taken over; only the negative third value is replaced, by 0.
    source_.SetScreen({1280, 720, -3.0f});
    Step();
    EXPECT_EQ(input_.Screen(), (ScreenMetrics{1280, 720, 0.0f}));
}

// ScreenOf takes any engine and falls back to default metrics if no input system was added, so
// callers need not check first.
TEST(InputSystemWithoutEngine, ScreenOfAnEngineWithoutInputIsTheDefault) {
    Platform::EngineOptions options;
    options.consoleLog = false;
    Platform::Engine engine(options);
    EXPECT_EQ(InputSystem::ScreenOf(engine), ScreenMetrics{});
}

TEST_F(InputSystemTest, ReplacingTheSourceCancelsWhatTheOldOneHeldDown) {
    source_.Down(0, {5, 5});
    source_.PressKey(Key::F2);
    Step();
    // A second frame takes the finger and the key past their first, so both are simply being held
    // when the source goes.
    Step();
    // No source remains to report an up, so the input system itself cancels the touch and releases
    // the key in the next frame.
    input_.SetSource(nullptr);
    Step();
    ASSERT_EQ(input_.TouchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input_.GetKeyUp(Key::F2));
    Step();
    EXPECT_EQ(input_.TouchCount(), 0);
}

TEST_F(InputSystemTest, GetTouchOutsideTheListThrows) {
    EXPECT_THROW(input_.GetTouch(0), std::out_of_range);
    source_.Down(0, {1, 1});
    Step();
    EXPECT_NO_THROW(input_.GetTouch(0));
    EXPECT_THROW(input_.GetTouch(1), std::out_of_range);
    // Negative indices are checked as well as those past the end.
    EXPECT_THROW(input_.GetTouch(-1), std::out_of_range);
}

} // namespace
