/*
 * Exercises how a promise chain ended with Done hands a failure either to a handler or to an event
 * for unhandled exceptions. In most tests a recorder subscribes first, a chain is built and then
 * settled, and the recorded "sender|message" strings are compared in order. Subscriptions must
 * exist before the failure is raised, and those whose callbacks capture locals must end before
 * these locals die. The later tests drive real engines, since each engine has its own event and a
 * failure goes to the engine at work when it is raised.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "UnhandledRecorder.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/promise/Promise.h"
#include "platform/promise/PromiseSenderFormatter.h"
#include "platform/promise/Promises.h"

namespace {

using Platform::Promise;
using Platform::Promises;
using PromiseTestSupport::UnhandledRecorder;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(PromiseDoneTest, AFailureReachingDoneWithoutAHandlerIsReportedOnceWithItsSender) {
    UnhandledRecorder recorder;
    Promise<void> start;
    // The name is given to the first promise only; the two steps after it take it over, so the
    // failure seen at the far end still carries it.
    auto end = start.WithName("Win sequence").Then([] {}).Then([] {});
    end.Done();
    EXPECT_THAT(recorder.Reports(), IsEmpty());

    start.Reject(std::runtime_error("camera missing"));
    // Steps inherit the name, so the sender reads as the chain's name.
    EXPECT_THAT(recorder.Reports(), ElementsAre("Win sequence|camera missing"));
}

TEST(PromiseDoneTest, AnUnnamedSenderIsDescribedByTheIdOfThePromiseDoneWasCalledOn) {
    UnhandledRecorder recorder;
    // The failure starts in the rejected promise, but Done is called on the step made by Then. The
    // expected id is therefore the step's, which differs from the source's.
    auto end = Promise<int>::Rejected(std::runtime_error("x")).Then([](int) {});
    end.Done();
    EXPECT_THAT(recorder.Reports(), ElementsAre("Promise #" + std::to_string(end.Id()) + "|x"));
}

TEST(PromiseDoneTest, ADoneHandlerReceivesTheFailureOnceAndNothingIsReported) {
    UnhandledRecorder recorder;
    Promise<int> start;
    std::vector<std::string> handled;
    // The rejection skips the Then step, so v + 1 is never computed, and lands in the second Done
    // handler. Having such a handler counts as handling the failure, which is why the recorder
    // stays empty.
    start.Then([](int v) { return v + 1; })
        .Done([&](int) { handled.push_back("resolved"); },
              [&](std::exception_ptr e) { handled.push_back(Promises::ExceptionMessage(e)); });
    start.Reject(std::runtime_error("cancelled RV"));
    EXPECT_THAT(handled, ElementsAre("cancelled RV"));
    EXPECT_THAT(recorder.Reports(), IsEmpty());
}

TEST(PromiseDoneTest, ThrowsFromDoneHandlersAndFromPromisesTheyReturnAreReportedOnce) {
    UnhandledRecorder recorder;
    Promise<void>::Resolved().WithName("resolve handler").Done([] { throw std::runtime_error("a"); });
    Promise<void>::Rejected(std::runtime_error("first"))
        .WithName("reject handler")
        .Done([] {}, [](std::exception_ptr) { throw std::runtime_error("b"); });
    // This promise is still pending when the Done handler returns it, so nothing can be reported
    // yet. Its rejection on the next lines raises the third report, which is why "c" comes last.
    Promise<void> later;
    Promise<void>::Resolved().WithName("returned promise").Done([&] { return later; });
    later.Reject(std::runtime_error("c"));
    EXPECT_THAT(recorder.Reports(), ElementsAre("resolve handler|a", "reject handler|b", "returned promise|c"));
}

TEST(PromiseDoneTest, AChainNotEndedWithDoneStopsSilentlyAndSuccessesReportNothing) {
    UnhandledRecorder recorder;
    // Without Done at the end this failure has no place to surface, so the recorder must not see
    // it.
    Promise<void>::Rejected(std::runtime_error("x")).Then([] {});
    Promise<void>::Resolved().Done();
    int ran = 0;
    Promise<int>::Resolved(2).Done([&](int v) { ran = v; });
    EXPECT_EQ(ran, 2);
    EXPECT_THAT(recorder.Reports(), IsEmpty());
}

TEST(PromiseDoneTest, TheSenderPrintsIntoTheUnhandledExceptionLogLine) {
    std::string line;
    const auto token =
        Promises::UnhandledException().Subscribe([&](const Platform::PromiseSender& sender, std::exception_ptr error) {
            line =
                fmt::format("Unhandled promise exception from {0}:\r\n{1}", sender, Promises::ExceptionMessage(error));
        });
    Promise<void>::Rejected(std::runtime_error("Screen Main is still animating.")).WithName("Main screen").Done();
    // The subscriber writes to a local by reference, so it has to be removed before the test
    // returns; otherwise later failures would write to a dead string.
    Promises::UnhandledException().Unsubscribe(token);
    EXPECT_EQ(line, "Unhandled promise exception from Main screen:\r\nScreen Main is still animating.");
}

class PromiseDoneLogTest : public TestSupport::EngineFixture {};

TEST_F(PromiseDoneLogTest, ASubscriberThatThrowsIsLoggedAndNeverReachesTheCodeThatSettled) {
    const auto token = Promises::UnhandledException().Subscribe(
        [](const Platform::PromiseSender&, std::exception_ptr) { throw std::runtime_error("logger broke"); });
    UnhandledRecorder after; // subscribed after the throwing one: that raise ends before it
    Promise<void> start;
    start.WithName("Level finish").Done();
    EXPECT_NO_THROW(start.Reject(std::runtime_error("x")));
    Promises::UnhandledException().Unsubscribe(token);

    // Exactly one message is expected, and it names both the chain that failed and the error the
    // subscriber threw, so neither is lost. The recorder stays without "x" because the throw ended
    // that raise.
    EXPECT_THAT(LogMessages(),
                ElementsAre(testing::AllOf(testing::HasSubstr("Level finish"), testing::HasSubstr("logger broke"))));
    // The event is still usable.
    Promise<void>::Rejected(std::runtime_error("y")).WithName("next").Done();
    EXPECT_THAT(after.Reports(), ElementsAre("next|y"));
}

// Ends a failed chain from its OnFrame once, named after its engine.
class FailingOnce : public Platform::Component {
public:
    explicit FailingOnce(std::string name) : name_(std::move(name)) {}
    void OnFrame() override {
        if (done_) return;
        done_ = true;
        Promise<void>::Rejected(std::runtime_error("in a frame")).WithName(name_).Done();
    }

private:
    std::string name_;
    bool done_ = false;
};

// Collects the senders that one engine's event reports. The callback captures this, so the object
// must stay at its address while subscribed, and it must be destroyed before the engine that owns
// the event.
class DoneListener {
public:
    explicit DoneListener(Platform::Engine& engine)
        : event_(engine.UnhandledPromiseException()),
          token_(event_.Subscribe([this](const Platform::PromiseSender& sender, std::exception_ptr) {
              heard.push_back(sender.ToString());
          })) {}
    ~DoneListener() { event_.Unsubscribe(token_); }
    std::vector<std::string> heard;

private:
    // Declared ahead of token_ because members are initialised in declaration order and the token
    // comes from subscribing through this reference.
    Promises::UnhandledExceptionEvent& event_;
    Platform::EventToken token_;
};

TEST_F(PromiseDoneLogTest, EnginesSideBySideEachHearOnlyTheFailuresOfTheirOwnWork) {
    TestSupport::TempFolder folder;
    Platform::EngineOptions options;
    options.consoleLog = false;
    options.userDataFolder = folder.Path();
    auto second = std::make_unique<Platform::Engine>(options);
    DoneListener first(GetEngine());
    auto secondListener = std::make_unique<DoneListener>(*second);
    GetScene().CreateObject("A").AddComponent<FailingOnce>("first engine");
    second->CreateScene("B").CreateObject("B").AddComponent<FailingOnce>("second engine");

    Step(1);
    second->Frame(0.02f);
    EXPECT_THAT(first.heard, ElementsAre("first engine"));
    EXPECT_THAT(secondListener->heard, ElementsAre("second engine"));

    // Between frames the newest engine alive is the one at work.
    Promise<void>::Rejected(std::runtime_error("x")).WithName("between frames").Done();
    EXPECT_THAT(secondListener->heard, ElementsAre("second engine", "between frames"));
    // The listener goes first: its destructor unsubscribes from an event that belongs to the
    // second engine. With that engine gone, the fixture's engine is the newest one alive and hears
    // the next failure.
    secondListener.reset();
    second.reset();
    Promise<void>::Rejected(std::runtime_error("x")).WithName("after the second").Done();
    EXPECT_THAT(first.heard, ElementsAre("first engine", "after the second"));
}

} // namespace
