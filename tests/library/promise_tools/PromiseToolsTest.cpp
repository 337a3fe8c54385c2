/*
 * Checks waits that are handed out as promises: timed ones, ones counted in frames and ones tied
 * to a condition. Timed waits take the engine and are measured against its real clock, while frame
 * and condition waits take a component and depend on its object staying alive and active. The
 * tests share a fixture with one host component and move time forward by stepping the engine, so
 * the frame in which a promise settles can be pinned down exactly. Promises that must stay pending
 * are stepped well past the point where they would otherwise have resolved.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "EngineFixture.h"
#include "library/promise_tools/PromiseTools.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::Promise;
using Vornkit::Assembly::Tools::PromiseTools;

class Host : public Platform::Component {};

// Starts a one-frame wait from inside its own per-frame update.
class FrameWaiter : public Platform::Component {
public:
    std::optional<Promise<void>> wait;
    void OnFrame() override {
        // The guard keeps the first promise. Without it each frame would replace it with a fresh
        // pending wait, and the test could not see the first one resolve.
        if (!wait) wait = PromiseTools::WaitFrame(*this);
    }
};

class PromiseToolsTest : public TestSupport::EngineFixture {
protected:
    // The step carries the host past its first frame before a test starts to count frames.
    PromiseToolsTest() : host_(CreateObject("Host").AddComponent<Host>()) { Step(); }

    // Real seconds from now until `promise` resolves, stepping at 60 frames per second; empty when it
    // is still pending after `limit` seconds.
    std::optional<double> SecondsUntilResolved(const Promise<void>& promise, double limit = 10.0) {
        const double start = GetEngine().GetTime().RealTimeSinceStartup();
        // An already settled promise skips the loop and yields 0. The limit is compared before
        // each step, so it has to exceed the longest wait expected, which is 4 s among the clock
        // cases.
        while (promise.IsPending()) {
            const double elapsed = GetEngine().GetTime().RealTimeSinceStartup() - start;
            if (elapsed > limit) return std::nullopt;
            Step();
        }
        return GetEngine().GetTime().RealTimeSinceStartup() - start;
    }

    Host& host_;
};

TEST_F(PromiseToolsTest, NonPositiveDurationsAreResolvedAtOnceWithoutATween) {
    for (const float duration : {0.0f, -1.0f}) {
        const Promise<void> wait = PromiseTools::Duration(GetEngine(), duration);
        EXPECT_TRUE(wait.IsResolved()) << duration;
    }
    // A resolved promise alone would not show that no tween was started for it; the count does.
    EXPECT_EQ(Platform::TweenEngine::Of(GetEngine()).ActiveCount(), 0u);
}

// The wait is 2 s in each case, so a scaled one lasts 2 / timeScale real seconds: 4 at a scale of
// 0.5. Unscaled cases expect 2 even at scale 0.
struct ClockCase {
    float timeScale;
    bool scaledTime;
    std::optional<double> realSeconds; // empty: never resolves
};

class DurationClockTest : public PromiseToolsTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(DurationClockTest, ATwoSecondWaitFollowsTheTimeScaleOnlyWhenScaled) {
    const ClockCase& c = GetParam();
    GetEngine().GetTime().SetTimeScale(c.timeScale);
    const Promise<void> wait = PromiseTools::Duration(GetEngine(), 2.0f, c.scaledTime);
    const std::optional<double> seconds = SecondsUntilResolved(wait);
    if (!c.realSeconds) {
        EXPECT_FALSE(seconds) << "a scaled wait stands still while time does";
        return;
    }
    ASSERT_TRUE(seconds);
    // Never earlier than asked (within a float's rounding of a frame step), at most a frame later.
    EXPECT_GE(*seconds, *c.realSeconds - 1e-4);
    // For an expected 2 s the result must lie between 1.9999 and about 2.0168.
    EXPECT_LE(*seconds, *c.realSeconds + 1.0 / 60.0 + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DurationClockTest,
                         testing::Values(ClockCase{1.0f, true, 2.0}, ClockCase{0.5f, true, 4.0},
                                         ClockCase{0.5f, false, 2.0}, ClockCase{0.0f, true, std::nullopt},
                                         ClockCase{0.0f, false, 2.0}));

TEST_F(PromiseToolsTest, ADurationRunsOutEvenWhenItsCallerIsGone) {
    const Promise<void> wait = PromiseTools::Duration(GetEngine(), 0.5f);
    // The wait was given the engine and not the host, so it has no tie to the destroyed object.
    // host_ dangles from here on and must not be used.
    GetEngine().DestroyImmediate(host_.Owner());
    EXPECT_TRUE(SecondsUntilResolved(wait));
}

TEST_F(PromiseToolsTest, WaitUntilResolvesAtOnceWhenTheConditionHoldsElseAtTheFirstFrameItDoes) {
    int calls = 0;
    const Promise<void> already = PromiseTools::WaitUntil(host_, [&] { return ++calls > 0; });
    EXPECT_TRUE(already.IsResolved());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0) << "no routine for a condition that already holds";

    bool open = false;
    calls = 0;
    const Promise<void> later = PromiseTools::WaitUntil(host_, [&] {
        ++calls;
        return open;
    });
    // One evaluation inside the call and one in each of the next three steps make 4. The step that
    // finds the condition true makes 5, and the last two add none.
    EXPECT_EQ(calls, 1);
    Step(3);
    EXPECT_TRUE(later.IsPending());
    EXPECT_EQ(calls, 4) << "evaluated once a frame";
    open = true;
    Step();
    EXPECT_TRUE(later.IsResolved());
    Step(2);
    EXPECT_EQ(calls, 5);
}

TEST_F(PromiseToolsTest, FrameWaitsResolveThatManyFramesLaterAndNonPositiveCountsAtOnce) {
    EXPECT_TRUE(PromiseTools::WaitFrames(host_, 0).IsResolved());
    EXPECT_TRUE(PromiseTools::WaitFrames(host_, -3).IsResolved());

    const Promise<void> three = PromiseTools::WaitFrames(host_, 3);
    const Promise<void> one = PromiseTools::WaitFrame(host_);
    EXPECT_TRUE(one.IsPending());
    Step();
    EXPECT_TRUE(one.IsResolved());
    Step();
    EXPECT_TRUE(three.IsPending());
    Step();
    EXPECT_TRUE(three.IsResolved());
}

TEST_F(PromiseToolsTest, AFrameWaitStartedDuringAFrameResolvesInTheNextOne) {
    FrameWaiter& waiter = CreateObject("Waiter").AddComponent<FrameWaiter>();
    // Updates come before the routine phase within a step, so a wait begun in an update must not
    // count that step's own routine phase.
    Step(); // its first frame calls OnFirstFrame, then OnFrame, which starts the wait
    ASSERT_TRUE(waiter.wait);
    EXPECT_TRUE(waiter.wait->IsPending()) << "the routine phase of the same frame must not resolve it";
    Step();
    EXPECT_TRUE(waiter.wait->IsResolved());
}

TEST_F(PromiseToolsTest, AWaitOnADestroyedOrDeactivatedContextStaysPendingButDisablingDoesNotStopIt) {
    Host& destroyed = CreateObject("Destroyed").AddComponent<Host>();
    Host& deactivated = CreateObject("Deactivated").AddComponent<Host>();
    Host& disabled = CreateObject("Disabled").AddComponent<Host>();
    bool open = false;
    const Promise<void> frames = PromiseTools::WaitFrames(destroyed, 2);
    const Promise<void> condition = PromiseTools::WaitUntil(destroyed, [&] { return open; });
    const Promise<void> inactive = PromiseTools::WaitFrames(deactivated, 2);
    const Promise<void> stillRunning = PromiseTools::WaitFrames(disabled, 2);

    GetEngine().DestroyImmediate(destroyed.Owner());
    deactivated.Owner().SetActive(false);
    disabled.SetEnabled(false);
    // Opened only after the owner is gone: were the condition still evaluated, it would now hold
    // and the promise would resolve.
    open = true;
    Step(5);
    EXPECT_TRUE(frames.IsPending());
    EXPECT_TRUE(condition.IsPending());
    EXPECT_TRUE(inactive.IsPending());
    EXPECT_TRUE(stillRunning.IsResolved());
    // The waits of the destroyed and deactivated objects were dropped, and that of the disabled
    // component ran to its end.
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0);
}

TEST_F(PromiseToolsTest, WaitingUntilAnEmptyConditionIsRefusedInEveryBuild) {
    EXPECT_THROW(PromiseTools::WaitUntil(host_, std::function<bool()>{}), std::invalid_argument);
}

} // namespace
