/*
 * Pins down the contract of promise chains: how values, failures and returned promises travel from
 * step to step, and when callbacks run. Nothing here needs an engine or an update loop, since
 * settling a promise runs its callbacks at once, and attaching to a settled promise runs them
 * inside the attach call. Each Then, Catch or Finally gives a new promise for that step, which
 * takes the callback's result, or its exception as a rejection. The last tests cover misuse, such
 * as settling twice or a step waiting for itself, and how failures become text.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/promise/Promise.h"

namespace {

using Platform::Promise;
using Platform::Promises;
using testing::ElementsAre;

std::string MessageOf(const std::exception_ptr& error) { return Promises::ExceptionMessage(error); }

// One chain passes through each kind of callback result. The third step returns a promise that is
// still pending, so the fourth has to wait for it although start has long been resolved.
TEST(PromiseChainTest, ValuesFlowThroughStepsOfEveryResultKind) {
    Promise<int> start;
    std::vector<std::string> seen;
    Promise<std::string> inner;

    start
        .Then([&](int v) { return v * 2; })                                          // value -> Promise<int>
        .Then([&](const int& v) { seen.push_back("doubled " + std::to_string(v)); }) // void -> Promise<void>
        .Then([&] { return inner; })                                                 // promise -> flattened
        .Then([&](const std::string& text) { seen.push_back("inner " + text); });

    EXPECT_TRUE(seen.empty());
    start.Resolve(21);
    EXPECT_THAT(seen, ElementsAre("doubled 42"));
    // The step returned a copy of inner, and resolving the original still continues the chain:
    // copies of a promise share one state.
    inner.Resolve("done");
    EXPECT_THAT(seen, ElementsAre("doubled 42", "inner done"));
}

TEST(PromiseChainTest, AFlattenedStepTakesTheOutcomeOfTheReturnedPromise) {
    Promise<void> failing;
    std::string caught;
    auto chain = Promise<void>::Resolved().Then([&] { return failing; });
    chain.Catch([&](std::exception_ptr e) { caught = MessageOf(e); });
    // The callback has already run, as its source was resolved; the step stays pending because it
    // has taken on the state of the promise it was given.
    EXPECT_TRUE(chain.IsPending());

    failing.Reject(std::runtime_error("scene load failed"));
    EXPECT_TRUE(chain.IsRejected());
    EXPECT_EQ(caught, "scene load failed");
}

// A rejection passes over Then steps without calling them until a Catch takes it. That Catch
// returns normally, so the steps after it see a resolved promise.
TEST(PromiseChainTest, AFailureSkipsStepsUntilACatchAndTheChainContinuesResolved) {
    std::vector<std::string> seen;
    Promise<int> start;
    auto after = start.Then([&](int) { seen.push_back("skipped"); })
                     .Catch([&](std::exception_ptr e) { seen.push_back("caught " + MessageOf(e)); })
                     .Then([&] { seen.push_back("continued"); });

    start.Reject(std::runtime_error("no level"));
    EXPECT_THAT(seen, ElementsAre("caught no level", "continued"));
    EXPECT_TRUE(after.IsResolved());
}

// On a Promise<int> the handler returns an int that stands in for the missing value. On a resolved
// promise the handler is not called, so 7 passes through and does not turn into -1.
TEST(PromiseChainTest, CatchOnAValuePromiseCanReplaceTheFailureWithAValue) {
    auto recovered = Promise<int>::Rejected(std::runtime_error("x")).Catch([](std::exception_ptr) { return -1; });
    auto passed = Promise<int>::Resolved(7).Catch([](std::exception_ptr) { return -1; });
    int a = 0;
    int b = 0;
    recovered.Then([&](int v) { a = v; });
    passed.Then([&](int v) { b = v; });
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 7);
}

TEST(PromiseChainTest, ThenWithARejectionHandlerHandlesOnlyThePromiseBeforeIt) {
    std::vector<std::string> seen;
    // Both handlers return int, so the step is a Promise<int> whichever runs; here the rejection
    // handler's 0 resolves it.
    auto handled = Promise<int>::Rejected(std::runtime_error("cancelled"))
                       .Then([](int v) { return v; },
                             [&](std::exception_ptr e) {
                                 seen.push_back("rejected " + MessageOf(e));
                                 return 0;
                             });
    EXPECT_TRUE(handled.IsResolved());

    // A throw from onResolved is not handed to onRejected of the same step.
    auto thrown = Promise<void>::Resolved().Then([] { throw std::runtime_error("in step"); },
                                                 [&](std::exception_ptr) { seen.push_back("wrong"); });
    EXPECT_TRUE(thrown.IsRejected());
    EXPECT_EQ(MessageOf(thrown.Error()), "in step");
    EXPECT_THAT(seen, ElementsAre("rejected cancelled"));
}

// An exception from a callback must not escape into the code that attached it. It becomes the
// rejection of the step, whichever kind of callback threw.
TEST(PromiseChainTest, ACallbackThatThrowsRejectsTheStepItReturns) {
    struct Case {
        const char* name;
        Promise<void> step;
        const char* message;
    };
    // The steps settle while this table is being built, since their sources are settled already.
    // The catch case expects the new error to replace the "a" it was handling, and the last case
    // throws an int, which has no message to give.
    std::vector<Case> cases{
        {"then", Promise<int>::Resolved(1).Then([](int) { throw std::runtime_error("then threw"); }), "then threw"},
        {"catch", Promise<void>::Rejected(std::runtime_error("a")).Catch([](std::exception_ptr) {
             throw std::out_of_range("catch threw");
         }),
         "catch threw"},
        {"finally", Promise<void>::Resolved().Finally([] { throw std::runtime_error("finally threw"); }),
         "finally threw"},
        {"non-standard", Promise<void>::Resolved().Then([] { throw 42; }), "unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to hold before Error() is read on the next line.
        ASSERT_TRUE(c.step.IsRejected());
        EXPECT_EQ(MessageOf(c.step.Error()), c.message);
    }
}

// Callbacks are not deferred to a later tick. Code that attaches one must be ready for it to run
// before the call returns.
TEST(PromiseChainTest, CallbacksOnASettledPromiseRunInsideTheAttachCall) {
    bool ran = false;
    Promise<int>::Resolved(3).Then([&](int) { ran = true; });
    EXPECT_TRUE(ran);

    bool caught = false;
    Promise<void>::Rejected(std::runtime_error("x")).Catch([&](std::exception_ptr) { caught = true; });
    EXPECT_TRUE(caught);

    // So an instant sequence of steps completes within the call that builds it.
    std::vector<int> order;
    auto chain = Promise<void>::Resolved()
                     .Then([&] {
                         order.push_back(1);
                         return Promise<void>::Resolved();
                     })
                     .Then([&] { order.push_back(2); });
    EXPECT_TRUE(chain.IsResolved());
    EXPECT_THAT(order, ElementsAre(1, 2));
}

TEST(PromiseChainTest, CallbacksOfOnePromiseRunInAttachOrderAlsoWhenAttachedDuringTheirRun) {
    Promise<void> p;
    std::vector<std::string> order;
    p.Then([&] {
        // The callback attaches another to the promise that is just running its list. The newcomer
        // goes to the end of the list, after "second", and is neither lost nor run on the spot.
        order.push_back("first");
        p.Then([&] { order.push_back("attached by first"); });
    });
    p.Then([&] { order.push_back("second"); });
    p.Resolve();
    EXPECT_THAT(order, ElementsAre("first", "second", "attached by first"));
    p.Then([&] { order.push_back("after"); });
    EXPECT_EQ(order.back(), "after");
}

// The callback gets neither value nor error and cannot change the outcome by returning: 5 and
// "lost" both come out as they went in.
TEST(PromiseChainTest, FinallyRunsOnBothOutcomesAndPassesThemOn) {
    int runs = 0;
    auto value = Promise<int>::Resolved(5).Finally([&] { ++runs; });
    auto failure = Promise<int>::Rejected(std::runtime_error("lost")).Finally([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    int seen = 0;
    value.Then([&](int v) { seen = v; });
    EXPECT_EQ(seen, 5);
    ASSERT_TRUE(failure.IsRejected());
    EXPECT_EQ(MessageOf(failure.Error()), "lost");
}

// A promise settles once. Later attempts throw at the caller and keep the first outcome, and the
// name set with WithName appears in the message, so the log can tell which promise it was.
TEST(PromiseChainTest, ASecondSettleThrowsLogicErrorAndChangesNothing) {
    auto resolved = Promise<int>::Resolved(1).WithName("Load Level05");
    EXPECT_THROW(resolved.Resolve(2), std::logic_error);
    EXPECT_THROW(resolved.Reject(std::runtime_error("late")), std::logic_error);
    int value = 0;
    resolved.Then([&](int v) { value = v; });
    EXPECT_EQ(value, 1);
    try {
        resolved.Resolve(3);
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Load Level05 is already resolved"));
    }

    auto rejected = Promise<void>::Rejected(std::runtime_error("x"));
    EXPECT_THROW(rejected.Resolve(), std::logic_error);
    EXPECT_EQ(MessageOf(rejected.Error()), "x");
}

// The logic_error is thrown inside a callback, so it follows the rule for any exception there: it
// rejects the step and does not reach this test.
TEST(PromiseChainTest, ASecondSettleInsideACallbackRejectsThatCallbacksStep) {
    auto once = Promise<void>::Resolved();
    auto step = Promise<void>::Resolved().Then([&] { once.Resolve(); });
    ASSERT_TRUE(step.IsRejected());
    EXPECT_THAT(MessageOf(step.Error()), testing::HasSubstr("already resolved"));
}

TEST(PromiseChainTest, AStepThatWaitsForItselfIsRejectedNotHung) {
    Promise<void> start;
    Promise<void> step;
    // The lambda captures step by reference and runs only at start.Resolve(), after the
    // assignment, so it returns the very promise that waits for its result. With start already
    // resolved it would run too early and return the unrelated promise that step held before.
    step = start.Then([&] { return step; });
    start.Resolve();
    ASSERT_TRUE(step.IsRejected());
    EXPECT_THAT(MessageOf(step.Error()), testing::HasSubstr("was handed itself"));
}

// A rejection must have something to report even when it was given a null pointer.
// ExceptionMessage turns a null pointer into an empty string, so a non-empty text shows that
// Reject put a real error in its place.
TEST(PromiseChainTest, ANullRejectionStillCarriesAFailure) {
    Promise<void> p;
    p.Reject(std::exception_ptr());
    ASSERT_TRUE(p.IsRejected());
    EXPECT_FALSE(MessageOf(p.Error()).empty());
}

TEST(PromiseChainTest, ExceptionMessageTurnsEveryKindOfFailureIntoText) {
    struct Case {
        std::exception_ptr error;
        const char* text;
    };
    // Besides std::exception, thrown strings and string literals keep their text. Other types fall
    // back to a fixed phrase, and a null pointer, meaning no failure at all, gives an empty text.
    const std::vector<Case> cases{
        {std::make_exception_ptr(std::runtime_error("Tween is null")), "Tween is null"},
        {std::make_exception_ptr(std::string("plain text")), "plain text"},
        {std::make_exception_ptr("literal"), "literal"},
        {std::make_exception_ptr(7), "unknown exception"},
        {std::exception_ptr(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Promises::ExceptionMessage(c.error), c.text);
}

} // namespace
