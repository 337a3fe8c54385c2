/*
 * Combines several promises with All and checks when the combined promise settles and with what.
 * The inputs are settled through the original variables after being passed in, so copies of a
 * promise share one state. Callbacks run inside the settling call, which lets the tests check
 * results on the next line.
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

TEST(PromiseAllTest, ResolvesWithTheValuesInListOrderWhateverOrderTheyArriveIn) {
    Promise<std::string> a, b, c;
    std::vector<std::string> values;
    auto all = Promise<std::string>::All({a, b, c});
    all.Then([&](const std::vector<std::string>& v) { values = v; });

    // The last input arrives first and the middle one last, so values stored in order of arrival
    // would read c, a, b.
    c.Resolve("c");
    a.Resolve("a");
    EXPECT_TRUE(all.IsPending());
    b.Resolve("b");
    EXPECT_THAT(values, ElementsAre("a", "b", "c"));
}

TEST(PromiseAllTest, RejectsWithTheFirstFailureToArriveAndIgnoresTheRest) {
    Promise<int> a, b, c;
    auto all = Promise<int>::All({a, b, c});
    std::vector<std::string> failures;
    all.Catch([&](std::exception_ptr e) { failures.push_back(Promises::ExceptionMessage(e)); });

    a.Resolve(1);
    c.Reject(std::runtime_error("third failed"));
    // The combined promise is already rejected by now. This later failure must neither throw nor
    // call the handler again.
    b.Reject(std::runtime_error("second failed"));
    EXPECT_TRUE(all.IsRejected());
    EXPECT_THAT(failures, ElementsAre("third failed"));
}

TEST(PromiseAllTest, AnEmptyListResolvesAtOnce) {
    EXPECT_TRUE(Promise<void>::All({}).IsResolved());
    // Starts as false, so the check also fails if the callback never runs.
    bool empty = false;
    Promise<int>::All({}).Then([&](const std::vector<int>& v) { empty = v.empty(); });
    EXPECT_TRUE(empty);
}

TEST(PromiseAllTest, VoidPromisesAndAlreadySettledInputs) {
    Promise<void> pending;
    auto all = Promise<void>::All({Promise<void>::Resolved(), pending, Promise<void>::Resolved()});
    EXPECT_TRUE(all.IsPending());
    pending.Resolve();
    EXPECT_TRUE(all.IsResolved());

    // With an input that has already failed, the result is rejected as soon as All returns.
    auto failed = Promise<void>::All({Promise<void>::Resolved(), Promise<void>::Rejected(std::runtime_error("x"))});
    EXPECT_TRUE(failed.IsRejected());
}

} // namespace
