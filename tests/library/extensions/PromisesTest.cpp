/*
 * Checks the helpers that chain a wait onto a promise: for a duration, a number of frames or a
 * condition. A wait begins only when the source promise resolves, and a rejected source passes its
 * error on without starting one. The tests hold the source pending, step the engine, then settle
 * it and look at the chained promise. Durations are checked through the tween engine's active
 * count, frame and condition waits through the running routines.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "library/extensions/Promises.h"
#include "library/promise_tools/MissingObjectError.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::Promise;
using testing::HasSubstr;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Promises;
using Vornkit::Assembly::Tools::MissingObjectError;

class PromisesHost : public Platform::Component {};

class PromisesTest : public TestSupport::EngineFixture {
protected:
    // The host gets one frame before the test body begins, so the steps counted in the tests start
    // after it.
    PromisesTest() : host_(CreateObject("Host").AddComponent<PromisesHost>()) { Step(); }

    std::string RejectionOf(const Promise<void>& promise) {
        EXPECT_TRUE(promise.IsRejected());
        return Platform::Promises::ExceptionMessage(promise.Error());
    }

    PromisesHost& host_;
};

TEST_F(PromisesTest, ANonPositiveDurationHandsBackTheSamePromise) {
    const Promise<void> pending;
    EXPECT_EQ(Promises::Duration(pending, GetEngine(), 0.0f), pending);
    EXPECT_EQ(Promises::Duration(pending, GetEngine(), -2.0f), pending);
}

TEST_F(PromisesTest, ADurationIsMeasuredFromTheMomentThePromiseResolves) {
    const Promise<void> first;
    const Promise<void> chained = Promises::Duration(first, GetEngine(), 1.0f);
    // Three times the duration passes while the source is pending, and none of it may count.
    StepSeconds(3.0f);
    EXPECT_TRUE(chained.IsPending());
    first.Resolve();
    // The two steps bracket the one-second mark: 0.98 is still short of it and 0.98 + 0.04 = 1.02
    // is past it, which leaves room for whole frames.
    StepSeconds(0.98f);
    EXPECT_TRUE(chained.IsPending());
    StepSeconds(0.04f);
    EXPECT_TRUE(chained.IsResolved());
}

TEST_F(PromisesTest, ARejectionPassesThroughAtOnceAndStartsNoWait) {
    const Promise<void> failed;
    const Promise<void> afterDuration = Promises::Duration(failed, GetEngine(), 1.0f);
    const Promise<void> afterFrames = Promises::WaitFrames(failed, host_, 2);
    // This condition never holds, so the chained promise can settle only through the rejection.
    const Promise<void> afterCondition = Promises::WaitUntil(failed, host_, [] { return false; });
    failed.Reject(std::runtime_error("load failed"));

    EXPECT_EQ(RejectionOf(afterDuration), "load failed");
    EXPECT_EQ(RejectionOf(afterFrames), "load failed");
    EXPECT_EQ(RejectionOf(afterCondition), "load failed");
    // Rejected results alone would not show a timer left behind, so the tweens and the routines
    // are both counted.
    EXPECT_EQ(Platform::TweenEngine::Of(GetEngine()).ActiveCount(), 0u);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0);
}

TEST_F(PromisesTest, FrameAndConditionWaitsStartWhenThePromiseResolves) {
    const Promise<void> first;
    bool open = false;
    const Promise<void> oneFrame = Promises::WaitFrame(first, host_);
    const Promise<void> twoFrames = Promises::WaitFrames(first, host_, 2);
    const Promise<void> condition = Promises::WaitUntil(first, host_, [&] { return open; });
    Step(3);
    // Were the waits started early, the three frames above would already have used them up.
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0);

    first.Resolve();
    Step();
    EXPECT_TRUE(oneFrame.IsResolved());
    EXPECT_TRUE(twoFrames.IsPending());
    Step();
    EXPECT_TRUE(twoFrames.IsResolved());
    EXPECT_TRUE(condition.IsPending());
    open = true;
    // The condition is looked at as frames run, so a step follows the change of the flag.
    Step();
    EXPECT_TRUE(condition.IsResolved());
}

TEST_F(PromisesTest, AContextDestroyedBeforeThePromiseResolvesRejectsWithAMissingObjectError) {
    // The object's name matters, because the error text must contain it. The reference must not be
    // used after the object is destroyed below.
    PromisesHost& doomed = CreateObject("Main Screen").AddComponent<PromisesHost>();
    const Promise<void> first;
    const Promise<void> frames = Promises::WaitFrames(first, doomed, 1);
    // The condition is true from the start, so a helper that tested it before checking the host
    // would resolve here.
    const Promise<void> condition = Promises::WaitUntil(first, doomed, [] { return true; });
    GetEngine().DestroyImmediate(doomed.Owner());
    first.Resolve();

    ASSERT_TRUE(frames.IsRejected());
    // The promise stores an exception pointer, so the error must be rethrown to check its type.
    EXPECT_THROW(std::rethrow_exception(frames.Error()), MissingObjectError);
    EXPECT_THAT(RejectionOf(frames), HasSubstr("Missing object"));
    EXPECT_THAT(RejectionOf(frames), HasSubstr("'Main Screen' of Promises.WaitFrames"));
    EXPECT_THAT(RejectionOf(condition), HasSubstr("'Main Screen' of Promises.WaitUntil"));
}

} // namespace
