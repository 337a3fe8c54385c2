/*
 * Drives coroutine routines through the engine's frame loop and checks when they resume, stop and
 * release what they hold. Components start their own routines, which run at once up to their first
 * wait; Step and StepSeconds then advance the engine, and counters on the component show how far
 * each routine got. Expected counts therefore include the run at the start as well as the frames
 * stepped.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"

namespace {

using Platform::Component;
using Platform::Routine;

class Counter : public Component {
public:
    int ticks = 0;
    bool finished = false;

    // The count goes up before the wait, so starting the routine already adds one.
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await Platform::NextFrame{};
        }
    }
    // The flag is read through the pointer whenever the condition is tested, so the caller's
    // variable must live until that wait is over. Each finished wait adds one tick, which tells
    // the test which wait the routine is in.
    Routine Sequence(bool* flag) {
        co_await Platform::WaitFrames{3};
        ++ticks;
        auto flagged = Platform::WaitUntil{[flag] { return *flag; }};
        co_await flagged;
        ++ticks;
        co_await Platform::WaitSeconds{1.0};
        ++ticks;
        finished = true;
    }
    Routine Real(double seconds) {
        co_await Platform::WaitSecondsRealtime{seconds};
        finished = true;
    }
    Routine Failing() {
        // Suspending first makes the exception surface while a frame is stepped, not inside
        // StartRoutine.
        co_await Platform::NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public TestSupport::EngineFixture {};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
    auto& counter = CreateObject("A").AddComponent<Counter>();
    counter.StartRoutine(counter.EveryFrame());
    EXPECT_EQ(counter.ticks, 1);
    Step(4);
    EXPECT_EQ(counter.ticks, 5);
}

TEST_F(RoutineTest, WaitsForFramesConditionsAndGameTime) {
    auto& counter = CreateObject("A").AddComponent<Counter>();
    bool flag = false;
    counter.StartRoutine(counter.Sequence(&flag));
    // WaitFrames{3} is still pending after two steps; the third one resumes the routine and makes
    // the first tick.
    Step(2);
    EXPECT_EQ(counter.ticks, 0);
    Step(1);
    EXPECT_EQ(counter.ticks, 1);
    // The flag is still false, so these frames only test the condition and leave the count at 1.
    Step(5);
    EXPECT_EQ(counter.ticks, 1);
    flag = true;
    Step(1);
    EXPECT_EQ(counter.ticks, 2);
    GetEngine().GetTime().SetTimeScale(0.5f);
    // At scale 0.5 these 1.5 real seconds are 0.75 game seconds, short of the 1.0 awaited. Another
    // 0.6 brings the total to 2.1 real or 1.05 game seconds, a margin that absorbs rounding of the
    // 0.1 steps.
    StepSeconds(1.5f, 0.1f);
    EXPECT_FALSE(counter.finished) << "one game second takes two real seconds at scale 0.5";
    StepSeconds(0.6f, 0.1f);
    EXPECT_TRUE(counter.finished);
}

TEST_F(RoutineTest, AConditionThatOwnsWhatItCapturesIsReleasedOnce) {
    class Owner : public Component {
    public:
        bool done = false;
        // The parameter and both lambdas hold copies of the pointer, so the use count falls back
        // to 1 only if each copy is destroyed exactly once.
        Routine Wait(std::shared_ptr<int> flag) {
            // Conditions that own a shared_ptr, awaited as named waits.
            auto set = Platform::WaitUntil{[flag] { return *flag == 1; }};
            co_await set;
            auto changed = Platform::WaitWhile{[flag] { return *flag == 1; }};
            co_await changed;
            done = true;
        }
    };
    auto flag = std::make_shared<int>(0);
    auto& owner = CreateObject("A").AddComponent<Owner>();
    owner.StartRoutine(owner.Wait(flag));
    Step(2);
    *flag = 1;
    // The value 1 ends the first wait but keeps the second one, WaitWhile, pending until the value
    // changes again.
    Step(2);
    EXPECT_FALSE(owner.done);
    *flag = 2;
    Step(1);
    EXPECT_TRUE(owner.done);
    EXPECT_EQ(flag.use_count(), 1) << "the routine released its copies";
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
    auto& counter = CreateObject("A").AddComponent<Counter>();
    // At scale 0 game time stands still, so a wait measured in game time would not end here.
    GetEngine().GetTime().SetTimeScale(0.0f);
    counter.StartRoutine(counter.Real(0.5));
    StepSeconds(0.6f, 0.1f);
    EXPECT_TRUE(counter.finished);
}

TEST_F(RoutineTest, NeverResumesAfterItsComponentIsDestroyed) {
    auto& object = CreateObject("A");
    auto& counter = object.AddComponent<Counter>();
    int ticksSeen = 0;
    counter.StartRoutine(counter.EveryFrame());
    Step(2);
    // Copied while the component is alive, because the counter reference dangles after
    // DestroyImmediate. The value is 3: one tick at the start and two from the steps.
    ticksSeen = counter.ticks;
    GetEngine().DestroyImmediate(object);
    Step(3); // a resumed routine would write into freed memory: AddressSanitizer watches this
    EXPECT_EQ(ticksSeen, 3);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StopsForGoodWhenItsObjectIsDeactivatedButNotWhenOnlyDisabled) {
    auto& parent = CreateObject("Parent");
    auto& counter = CreateObject("Child", &parent).AddComponent<Counter>();
    counter.StartRoutine(counter.EveryFrame());

    counter.SetEnabled(false);
    Step(2);
    EXPECT_EQ(counter.ticks, 3) << "a disabled component's routine still runs";

    // The parent is switched off, not the child, so losing activity through an ancestor is enough
    // to end the routine.
    parent.SetActive(false);
    Step(2);
    parent.SetActive(true);
    Step(2);
    EXPECT_EQ(counter.ticks, 3) << "deactivation stopped it, reactivation does not restart it";
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEndsAlone) {
    auto& counter = CreateObject("A").AddComponent<Counter>();
    counter.StartRoutine(counter.Failing());
    // Started after the failing routine, it still gets its tick in the frame of the failure: 1 at
    // the start plus 2 steps gives 3.
    counter.StartRoutine(counter.EveryFrame());
    Step(2);
    EXPECT_THAT(LogMessages(), testing::ElementsAre("A routine failed: boom"));
    EXPECT_EQ(counter.ticks, 3);
}

TEST_F(RoutineTest, CanBeStoppedByIdFromInsideAnother) {
    class Pair : public Component {
    public:
        int a = 0;
        Platform::RoutineId loop = 0;
        Routine Loop() {
            for (;;) {
                ++a;
                co_await Platform::NextFrame{};
            }
        }
        // Setting a to -100 is the alarm: that line runs only if the routine is resumed after it
        // stopped itself. The wait after StopAllRoutines gives the engine a suspended routine to
        // drop.
        Routine StopperThenSelf() {
            co_await Platform::NextFrame{};
            StopRoutine(loop);
            StopAllRoutines(); // including this one: it must not be destroyed while running
            co_await Platform::NextFrame{};
            a = -100;
        }
    };
    auto& pair = CreateObject("A").AddComponent<Pair>();
    // The loop is started first so that it resumes ahead of the stopper, and its id is stored
    // before the stopper reads it in the first frame. The count goes 1 at the start, 2 in frame 1,
    // then stays.
    pair.loop = pair.StartRoutine(pair.Loop());
    pair.StartRoutine(pair.StopperThenSelf());
    Step(3);
    EXPECT_EQ(pair.a, 2) << "the loop ran at start and once in frame 1, before the stopper";
}

} // namespace
