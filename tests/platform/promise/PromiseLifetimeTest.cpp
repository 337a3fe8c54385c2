/*
 * Checks what promises keep alive and how deep the stack gets when very long chains settle, pass
 * on a failure or are dropped. Callbacks hold shared captures watched through weak pointers, which
 * shows when a callback is released. The long tests build a chain, settle its root and compare a
 * count carried through all the steps.
 */
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "UnhandledRecorder.h"
#include "platform/promise/Promise.h"

namespace {

using Platform::Promise;
using Platform::Promises;

// Deep enough to overflow the stack if settling or releasing a chain recursed step by step.
constexpr int kLongChain = 100000;

TEST(PromiseLifetimeTest, LongChainsOnAResolvedPromiseRunWithoutDeepStacks) {
    auto p = Promise<int>::Resolved(0);
    for (int i = 0; i < kLongChain; ++i) p = p.Then([](int v) { return v + 1; });
    int result = -1;
    p.Then([&](int v) { result = v; });
    EXPECT_EQ(result, kLongChain);
}

TEST(PromiseLifetimeTest, ALongPendingChainSettlesWithinTheResolveCall) {
    Promise<int> root;
    auto p = root.Then([](int v) { return v + 1; });
    // Starts at 1 because the line above already added the first step, so the chain has exactly
    // kLongChain steps and turns 0 into kLongChain.
    for (int i = 1; i < kLongChain; ++i) p = p.Then([](int v) { return v + 1; });
    int result = -1;
    p.Then([&](int v) { result = v; });

    root.Resolve(0);
    EXPECT_EQ(result, kLongChain);
}

TEST(PromiseLifetimeTest, ALongPendingChainPassesAFailureToTheEnd) {
    PromiseTestSupport::UnhandledRecorder recorder;
    Promise<void> root;
    auto p = root.WithName("long").Then([] {});
    for (int i = 1; i < kLongChain; ++i) p = p.Then([] {});
    p.Done();
    root.Reject(std::runtime_error("deep"));
    EXPECT_THAT(recorder.Reports(), testing::ElementsAre("long|deep"));
}

// A loop written as recursion: each round returns the promise of the next round.
Promise<int> CountDown(int rounds, Promise<void> gate) {
    if (rounds == 0) return gate.Then([] { return 0; });
    return Promise<void>::Resolved().Then(
        [rounds, gate] { return CountDown(rounds - 1, gate).Then([](int v) { return v + 1; }); });
}

TEST(PromiseLifetimeTest, DeeplyFlattenedPromisesSettleOnceTheInnermostDoes) {
    Promise<void> gate;
    auto all = CountDown(kLongChain, gate);
    EXPECT_TRUE(all.IsPending());
    gate.Resolve();
    int result = -1;
    all.Then([&](int v) { result = v; });
    EXPECT_EQ(result, kLongChain);
}

TEST(PromiseLifetimeTest, DroppingALongPendingChainFreesItWithoutDeepStacks) {
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> watch = capture;
    {
        Promise<int> root;
        auto p = root.Then([capture](int v) { return v; });
        for (int i = 0; i < kLongChain; ++i) p = p.Then([](int v) { return v; });
        // Leaves the first step's callback as the only owner, so the weak pointer expires only if
        // dropping the handles at the end of the block really frees the chain.
        capture.reset();
    }
    EXPECT_TRUE(watch.expired());
}

TEST(PromiseLifetimeTest, ACallbackIsReleasedOnceItHasRun) {
    auto capture = std::make_shared<int>(1);
    std::weak_ptr<int> watch = capture;
    Promise<void> p;
    auto step = p.Then([capture] {});
    capture.reset();
    EXPECT_FALSE(watch.expired()); // the pending step keeps its callback
    p.Resolve();
    EXPECT_TRUE(watch.expired()); // while the step's promise lives on
    EXPECT_TRUE(step.IsResolved());
}

TEST(PromiseLifetimeTest, AStepOutlivesDroppedHandlesUntilItsPromiseSettles) {
    bool ran = false;
    Promise<void> p;
    p.Then([] {}).Then([&] { ran = true; }); // no handle to either step is kept
    p.Resolve();
    EXPECT_TRUE(ran);
}

TEST(PromiseLifetimeTest, ACallbackMayDropTheLastHandleToThePromiseThatRunsIt) {
    auto holder = std::make_unique<Promise<void>>();
    bool ran = false;
    // The first callback destroys the very promise object whose Resolve is still running. The
    // second callback must run all the same, so settling may not rely on the caller's handle
    // staying alive.
    holder->Then([&] { holder.reset(); });
    holder->Then([&] { ran = true; });
    holder->Resolve(); // AddressSanitizer flags a touch of a freed state
    EXPECT_TRUE(ran);
}

TEST(PromiseLifetimeTest, IdsAreUniqueAndNamesAreInheritedBySteps) {
    Promise<void> a;
    Promise<void> b;
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(a.Name(), "");
    EXPECT_EQ(a.Sender().ToString(), "Promise #" + std::to_string(a.Id()));
    a.WithName("fade");
    auto step = a.Then([] {});
    EXPECT_EQ(step.Name(), "fade");
    // Only the name is passed on to a step; the id is its own, so two steps of one chain can still
    // be told apart.
    EXPECT_NE(step.Id(), a.Id());
    EXPECT_EQ(b.Then([] {}).Name(), "");
}

} // namespace
