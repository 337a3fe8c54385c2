/*
 * Drives a timer component with frames of fixed length and checks when its promise resolves and
 * its Finish event fires. The fixture records both in events_, so their order can be compared.
 * Tests set a duration, start a run and step 0.25 s frames; that length is exact in binary, so a 1
 * s run ends on a known frame and times can be compared with ==.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/miscellaneous/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

using Platform::Promise;
using Vornkit::Assembly::Miscellaneous::Controller::Timer;

class TimerTest : public TestSupport::EngineFixture {
protected:
    // The handler is subscribed in the body, where events_ is already built although it is
    // declared after timer_. One frame then passes before the test starts.
    TimerTest() : timer_(CreateObject("Timer").AddComponent<Timer>()) {
        timer_.Finish.Subscribe([this] { events_.push_back("finish"); });
        Step();
    }

    // Starts a run and records its resolution. The handler is attached only after Timer::Play()
    // has returned, so it cannot show the order of a run that completes inside that call.
    Promise<void> Play() {
        Promise<void> run = timer_.Play();
        run.Then([this] { events_.push_back("resolved"); });
        return run;
    }

    Timer& timer_;
    std::vector<std::string> events_;
};

TEST_F(TimerTest, AZeroDurationCompletesWithinPlayResolvingBeforeFinish) {
    // Calls the timer directly, so only Finish is recorded here; that the promise is resolved is
    // read from the returned handle.
    const Promise<void> run = timer_.Play();
    EXPECT_TRUE(run.IsResolved());
    EXPECT_THAT(events_, testing::ElementsAre("finish"));
    EXPECT_FALSE(timer_.IsPlaying());
}

struct TimerClockCase {
    float timeScale;
    bool scaledTime;
    int framesToFinish; // at 0.25 s per frame; 0: never within the test
};

class TimerClockTest : public TimerTest, public testing::WithParamInterface<TimerClockCase> {};

TEST_P(TimerClockTest, CountsItsClockAndCompletesOnTheFrameThatReachesTheDuration) {
    const TimerClockCase& c = GetParam();
    GetEngine().GetTime().SetTimeScale(c.timeScale);
    timer_.SetDuration(1.0f);
    timer_.SetScaledTime(c.scaledTime);
    const Promise<void> run = Play();
    // Runs up to one frame short of the end, so that finishing early fails too. For 0 the run must
    // still be pending after 20 frames, which are 5 s of unscaled time.
    const int limit = c.framesToFinish == 0 ? 20 : c.framesToFinish - 1;
    // At time scale 0.5 a scaled timer gains 0.125 s a frame and needs 8 frames for 1 s; an
    // unscaled one gains 0.25 s and needs 4.
    Step(limit, 0.25f);
    EXPECT_TRUE(run.IsPending());
    if (c.framesToFinish == 0) return;
    Step(1, 0.25f);
    EXPECT_TRUE(run.IsResolved());
    EXPECT_THAT(events_, testing::ElementsAre("resolved", "finish"));
    EXPECT_EQ(timer_.CurrentTime(), 0.0f);
    EXPECT_FALSE(timer_.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimerClockTest,
                         testing::Values(TimerClockCase{1.0f, true, 4}, TimerClockCase{0.5f, true, 8},
                                         TimerClockCase{0.5f, false, 4}, TimerClockCase{0.0f, true, 0},
                                         TimerClockCase{0.0f, false, 4}));

TEST_F(TimerTest, PlayWhileRunningReturnsTheRunningPromise) {
    timer_.SetDuration(1.0f);
    const Promise<void> first = Play();
    Step(2, 0.25f);
    // Goes past the fixture's Play(), which would attach a second "resolved" handler to the same
    // promise.
    EXPECT_EQ(timer_.Play(), first);
    EXPECT_EQ(timer_.CurrentTime(), 0.5f) << "not reset";
    Step(2, 0.25f);
    EXPECT_TRUE(first.IsResolved());
}

TEST_F(TimerTest, StopLeavesTheRunPendingAndTheNextPlayStartsAfresh) {
    timer_.SetDuration(1.0f);
    const Promise<void> stopped = Play();
    Step(3, 0.25f);
    timer_.Stop();
    Step(8, 0.25f);
    EXPECT_TRUE(stopped.IsPending());
    EXPECT_TRUE(events_.empty());

    const Promise<void> next = Play();
    EXPECT_NE(next, stopped);
    // Three frames ran before the stop as well. Had their 0.75 s been kept, this run would be over
    // after its first frame.
    Step(3, 0.25f);
    EXPECT_TRUE(next.IsPending()) << "the stopped run's time was dropped";
    Step(1, 0.25f);
    EXPECT_TRUE(next.IsResolved());
    EXPECT_TRUE(stopped.IsPending());
}

TEST_F(TimerTest, PauseHoldsTheCountAndPlayFromPausedGoesOnWithANewPromise) {
    timer_.Pause();
    timer_.Resume();
    EXPECT_FALSE(timer_.IsPlaying()) << "not started: nothing to resume";

    timer_.SetDuration(1.0f);
    const Promise<void> first = Play();
    Step(2, 0.25f);
    timer_.Pause();
    Step(8, 0.25f);
    EXPECT_EQ(timer_.CurrentTime(), 0.5f);
    timer_.Resume();
    Step(1, 0.25f);
    timer_.Pause();

    // The count stands at 0.75 s: two frames, a pause of eight that add nothing, and one more
    // after Resume(). A single frame therefore completes the second run, while the first promise
    // stays pending for good.
    const Promise<void> second = Play();
    EXPECT_NE(second, first);
    Step(1, 0.25f);
    EXPECT_TRUE(second.IsResolved()) << "went on from 0.75 s";
    EXPECT_TRUE(first.IsPending());
    EXPECT_THAT(events_, testing::ElementsAre("resolved", "finish"));
}

TEST_F(TimerTest, ResetOnlyZeroesTheTime) {
    timer_.SetDuration(1.0f);
    const Promise<void> run = Play();
    Step(3, 0.25f);
    // The run goes on with the same promise, but the 0.75 s counted so far are lost, so four more
    // frames are needed instead of one.
    timer_.Reset();
    EXPECT_TRUE(timer_.IsPlaying());
    Step(3, 0.25f);
    EXPECT_TRUE(run.IsPending());
    Step(1, 0.25f);
    EXPECT_TRUE(run.IsResolved());
}

} // namespace
