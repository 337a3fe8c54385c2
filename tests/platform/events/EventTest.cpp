/*
 * Pins down the order, re-entrancy and lifetime rules of an event. Handlers run in the order they
 * subscribed, and the tests have them subscribe, unsubscribe, raise again, throw or destroy the
 * event while a raise is under way. By default a removed handler is skipped at once, even by the
 * running raise; with FromNextRaise that raise still reaches it. Handlers write to local lists, so
 * each check compares the whole sequence of calls.
 */
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/events/Event.h"

namespace {

using Platform::Event;
using testing::ElementsAre;

// Two methods of one signature on one object: OnOther stores the negated value, so the list shows
// which of them ran. The list belongs to the test.
struct Listener {
    std::vector<int>* seen;
    void OnValue(int v) { seen->push_back(v); }
    void OnOther(int v) { seen->push_back(-v); }
};

TEST(EventTest, CallsHandlersInOrderAndUnsubscribesByTokenOrByMember) {
    Event<int> event;
    std::vector<int> seen;
    Listener listener{&seen};
    EXPECT_FALSE(event.HasSubscribers());
    const auto token = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Subscribe(&listener, &Listener::OnValue);
    event.Subscribe(&listener, &Listener::OnOther);
    event.Raise(1);
    EXPECT_THAT(seen, ElementsAre(10, 1, -1));

    // Removes one method only; the same object's OnOther stays subscribed and gives the -2 below.
    event.Unsubscribe(&listener, &Listener::OnValue);
    event.Unsubscribe(token);
    seen.clear();
    event.Raise(2);
    EXPECT_THAT(seen, ElementsAre(-2));
    EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(EventTest, AHandlerMayUnsubscribeItselfOrOthersAndSubscribeNewOnesDuringARaise) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture them by reference; each gets its value before
    // the first raise.
    Platform::EventToken first, second;
    first = event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(first);
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("first")) << "the unsubscribed second is skipped; the new one waits";
    calls.clear();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("late"));
}

TEST(EventTest, WithRemovalFromTheNextRaiseAnUnsubscribedHandlerFinishesTheRaiseInProgress) {
    Event<int> event(Platform::EventRemoval::FromNextRaise);
    std::vector<std::string> calls;
    Platform::EventToken second;
    event.Subscribe([&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        if (depth == 0) {
            event.Unsubscribe(second);
            // The nested raise ends before the outer one goes on, so "first 1" comes ahead of
            // "second 0".
            event.Raise(1); // begun after the removal: without the second handler
        }
    });
    second = event.Subscribe([&](int depth) { calls.push_back("second " + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_THAT(calls, ElementsAre("first 0", "first 1", "second 0"));
    calls.clear();
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 2"));
    EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(EventTest, AHandlerMayDestroyTheEventsOwnerDuringARaise) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    // Destroys the event, and with it the handler being run, while Raise is still on the stack.
    // The raise has to stop there without calling the second handler.
    owner->changed.Subscribe([&] { owner.reset(); });
    owner->changed.Subscribe([&] { ++later; });
    owner->changed.Raise(); // AddressSanitizer would flag a touch of the freed event
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(EventTest, NestedRaisesSeeConsistentSubscribers) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth < 2) event.Raise(depth + 1);
    });
    event.Raise(0);
    EXPECT_THAT(seen, ElementsAre(0, 1, 2));
}

TEST(EventTest, AThrowingHandlerEndsTheRaiseAndLeavesTheEventUsable) {
    Event<int> event;
    std::vector<int> seen;
    auto resource = std::make_shared<int>(0);
    std::weak_ptr<int> watch = resource;
    const auto failing = event.Subscribe([&seen, resource](int v) {
        if (v == 1) throw std::runtime_error("handler failed");
        seen.push_back(-v);
    });
    // The handler's captured copy is now the sole owner, so watch expires exactly when the event
    // lets go of the handler.
    resource.reset();
    event.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    // The exception leaves Raise before the second handler gets its turn.
    EXPECT_TRUE(seen.empty());

    // The raise is over: a removed handler is released at once and the next raise reaches everyone.
    event.Unsubscribe(failing);
    EXPECT_TRUE(watch.expired());
    event.Raise(2);
    EXPECT_THAT(seen, ElementsAre(2));
}

} // namespace
