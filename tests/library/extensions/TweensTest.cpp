/*
 * These tests check a helper that turns a tween into a promise, which resolves through the tween's
 * completion callback. The fixture makes number tweens that write into a shared value and records
 * callbacks in a shared list, so that their order can be compared. The order of calls matters: a
 * callback set before the promise is requested is kept, while one set afterwards takes its place.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/extensions/Tweens.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::Promise;
using Platform::Tween;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Tweens;

class TweensTest : public TestSupport::EngineFixture {
protected:
    Platform::TweenEngine& Engine() { return Platform::TweenEngine::Of(GetEngine()); }
    Tween Count(float duration = 0.5f) {
        return Engine().Number(0.0f, 1.0f, duration, [this](float v) { value_ = v; });
    }

    float value_ = 0.0f;
    std::vector<std::string> order_;
};

TEST_F(TweensTest, ANullTweenIsRefused) {
    EXPECT_THAT([] { Tweens::GetPromise(Tween{}); }, testing::ThrowsMessage<std::invalid_argument>("Tween is null"));
}

TEST_F(TweensTest, TheTweensEarlierCompletionCallbackRunsBeforeThePromiseResolves) {
    Tween tween = Count();
    tween.OnComplete([this] { order_.push_back("callback"); });
    const Promise<void> done = Tweens::GetPromise(tween);
    done.Then([this] { order_.push_back("promise"); });

    // At 0.45 s the 0.5 s tween is still running, and at 0.55 s it has ended.
    StepSeconds(0.45f);
    EXPECT_TRUE(done.IsPending());
    StepSeconds(0.1f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(value_, 1.0f);
    EXPECT_THAT(order_, testing::ElementsAre("callback", "promise"));
}

TEST_F(TweensTest, OnlyACompletionResolves) {
    Tween killed = Count();
    Tween completed = Count();
    Tween replaced = Count();
    Tween ended = Count(0.0f);
    const Promise<void> afterKill = Tweens::GetPromise(killed);
    const Promise<void> afterComplete = Tweens::GetPromise(completed);
    const Promise<void> afterReplace = Tweens::GetPromise(replaced);
    // This is set after the promise was requested, so it displaces the callback that would have
    // resolved it.
    replaced.OnComplete([this] { order_.push_back("replacement"); });
    Step(); // the zero-length tween ends here
    // The tween has already completed by now, and a completion that lies in the past does not
    // resolve a new promise.
    const Promise<void> afterEnd = Tweens::GetPromise(ended);

    // A plain kill stops the tween without completing it, while passing true completes it first,
    // so only the second promise resolves.
    killed.Kill();
    completed.Kill(true);
    StepSeconds(1.0f);
    EXPECT_TRUE(afterKill.IsPending());
    EXPECT_TRUE(afterComplete.IsResolved());
    EXPECT_TRUE(afterReplace.IsPending()) << "a later completion callback replaces the resolving one";
    EXPECT_THAT(order_, testing::ElementsAre("replacement"));
    EXPECT_TRUE(afterEnd.IsPending());
}

} // namespace
