/*
 * Checks the mediator that stands in for an ad SDK when none is integrated: it logs calls,
 * simulates rewarded videos and interstitials with timed promises, and reports changes of video
 * availability. The fixture supplies a container with a signal bus, and MakeMediator creates the
 * component through injection as a scene would. Timed tests turn the returned promise into an
 * Outcome with Watch, then step the engine to just before and just after the expected moment. The
 * time scale is altered in some of them to tell real time from game time.
 */
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ParsedJson.h"
#include "library/integrations/RvLoadedSignal.h"
#include "library/integrations/SaffraMediator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/promise/Promises.h"

namespace {

using Platform::LogLevel;
using Platform::Promise;
using testing::ElementsAre;
using Vornkit::Assembly::Integrations::RvLoadedSignal;
using Vornkit::Assembly::Integrations::SaffraMediator;

// Where a promise stands, as the test reads it after each step.
struct Outcome {
    bool resolved = false;
    // Empty until the promise rejects, then the message of the exception it rejected with.
    std::optional<std::string> rejection;
};

// Both callbacks share ownership of the outcome, so it stays valid for a promise that settles
// after this function has returned. Catch is chained behind Then, so a rejection skips the first
// callback and leaves resolved false.
std::shared_ptr<Outcome> Watch(const Promise<void>& promise) {
    auto outcome = std::make_shared<Outcome>();
    promise.Then([outcome] { outcome->resolved = true; }).Catch([outcome](std::exception_ptr error) {
        outcome->rejection = Platform::Promises::ExceptionMessage(error);
    });
    return outcome;
}

class SaffraMediatorTest : public TestSupport::EngineFixture {
protected:
    // The bus can be resolved only once its installer has bound it. The container is ready by
    // then, since its member initialiser runs before this body.
    SaffraMediatorTest() {
        Platform::SignalBusInstaller::Install(*container);
        bus = container->Resolve<Platform::SignalBus>();
    }

    // The component is added uncreated and injected first, so its dependencies are set when
    // CreateComponent starts its life. No frame is stepped here; a test that wants the first
    // frame's effects steps it itself.
    SaffraMediator& MakeMediator() {
        auto& mediator = CreateObject("Integration Controllers").AddUncreatedComponent<SaffraMediator>();
        container->InjectComponent(mediator);
        GetEngine().CreateComponent(mediator);
        return mediator;
    }

    std::shared_ptr<Platform::DiContainer> container = Platform::DiContainer::Create();
    std::shared_ptr<Platform::SignalBus> bus;
};

TEST_F(SaffraMediatorTest, WarnsOnItsFirstFrameThatTheSdkIsAbsent) {
    MakeMediator();
    Step();
    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_EQ(LogEntries()[0].level, LogLevel::Warning);
    EXPECT_EQ(LogEntries()[0].message, "Saffra is not integrated / SAFFRA is not set as scripting define symbol");
}

TEST_F(SaffraMediatorTest, ARewardedVideoEndsAfterOneRealSecondEvenWhileTheGameIsPaused) {
    auto& mediator = MakeMediator();
    Step();
    // Drops the first frame's warning so that the check below sees just the line from ShowRv.
    ClearLog();
    // At scale zero game time stands still, so a wait measured in it would never end.
    GetEngine().GetTime().SetTimeScale(0.0f);

    const auto outcome = Watch(mediator.ShowRv("double_coins"));
    EXPECT_THAT(LogMessages(), ElementsAre("[SaffraMediator] show RV with tag 'double_coins'"));
    // Steps of 0.05 reach 0.9 seconds, then 1.05 in total, which brackets the one second wait
    // without resting on the exact frame where it ends.
    StepSeconds(0.9f, 0.05f);
    EXPECT_FALSE(outcome->resolved);
    StepSeconds(0.15f, 0.05f);
    EXPECT_TRUE(outcome->resolved);
    EXPECT_FALSE(outcome->rejection.has_value());
}

// Cancelling decides the outcome even though no video is available: the promise still waits its
// second, then rejects with the cancel message.
TEST_F(SaffraMediatorTest, ACancelledRewardedVideoRejectsAfterOneSecondWhateverTheAvailability) {
    auto& mediator = MakeMediator();
    mediator.SetSimulateCancelRvs(true);
    mediator.SetSimulateRvAvailable(false);

    const auto outcome = Watch(mediator.ShowRv("chest"));
    StepSeconds(0.9f, 0.05f);
    EXPECT_FALSE(outcome->rejection.has_value());
    StepSeconds(0.15f, 0.05f);
    EXPECT_EQ(outcome->rejection, "Simulate cancelling RV");
    EXPECT_FALSE(outcome->resolved);
}

// Unlike the rewarded video, this wait follows the time scale. A duration of zero or less gives a
// promise that is already resolved on return, with no frame stepped.
TEST_F(SaffraMediatorTest, AnInterstitialTakesItsDurationInGameTimeOrNoneAtAll) {
    auto& mediator = MakeMediator();
    for (float duration : {0.0f, -1.0f}) {
        mediator.SetSimulateInterstitialDuration(duration);
        EXPECT_TRUE(mediator.TryShowInterstitialAd().IsResolved()) << duration;
    }
    EXPECT_EQ(LogMessages().back(), "[SaffraMediator] try show interstitial ad");

    // Two seconds of game time at half speed take four real seconds.
    mediator.SetSimulateInterstitialDuration(2.0f);
    GetEngine().GetTime().SetTimeScale(0.5f);
    const auto outcome = Watch(mediator.TryShowInterstitialAd());
    // At half speed 3.9 real seconds are 1.95 of game time, still short of 2; the next 0.15 bring
    // it to 2.025.
    StepSeconds(3.9f, 0.05f);
    EXPECT_FALSE(outcome->resolved);
    StepSeconds(0.15f, 0.05f);
    EXPECT_TRUE(outcome->resolved);
}

TEST_F(SaffraMediatorTest, AnAvailabilityChangeIsRaisedAndSignalledOnceWithTheNewValue) {
    // Declared here because the bare container has no such signal; the next test covers leaving it
    // out.
    container->DeclareSignal<RvLoadedSignal>();
    std::vector<std::string> heard;
    bus->Subscribe<RvLoadedSignal>(
        [&](const RvLoadedSignal& s) { heard.push_back(s.IsLoaded() ? "signal on" : "signal off"); });
    auto& mediator = MakeMediator();
    mediator.OnRvLoadedChange().Subscribe([&](bool loaded) { heard.push_back(loaded ? "event on" : "event off"); });
    EXPECT_TRUE(mediator.IsRvAvailable());

    mediator.SetSimulateRvAvailable(false);
    EXPECT_FALSE(mediator.IsRvAvailable());
    // Repeats the current value, so it must raise nothing: three calls give two changes and four
    // entries. For each change the event comes before the signal.
    mediator.SetSimulateRvAvailable(false);
    mediator.SetSimulateRvAvailable(true);
    EXPECT_THAT(heard, ElementsAre("event off", "signal off", "event on", "signal on"));
}

// The signal is left undeclared on purpose. The setter must not throw, and the new value must
// still take effect.
TEST_F(SaffraMediatorTest, AnUndeclaredAvailabilitySignalIsIgnored) {
    auto& mediator = MakeMediator();
    EXPECT_NO_THROW(mediator.SetSimulateRvAvailable(false));
    EXPECT_FALSE(mediator.IsRvAvailable());
}

TEST_F(SaffraMediatorTest, TheRemainingCallsOnlyLogOrDoNothing) {
    auto& mediator = MakeMediator();
    mediator.ToggleShowBanner(true);
    mediator.ToggleShowBanner(false);
    mediator.ShowAbTestDebugWindow();
    mediator.SetInterstitialAdsDisplayConditions(30, 60, 2);
    mediator.ToggleShowCrossPromo(true);
    mediator.ShowGdprBanner();
    mediator.ToggleShowGdprSettings();
    mediator.TrackCustomEvent("shop_opened", *TestSupport::ParsedJson(R"({"coins": 120, "source": "menu"})"));

    EXPECT_EQ(mediator.GetPlayerCohort(), "");
    // Two entries come from the banner calls and one from the rest. No frame has been stepped, so
    // the first frame's warning is not among them.
    ASSERT_EQ(LogEntries().size(), 3u);
    EXPECT_EQ(LogEntries()[0].message, "[SaffraMediator] Show banner: True");
    EXPECT_EQ(LogEntries()[1].message, "[SaffraMediator] Show banner: False");
    EXPECT_EQ(LogEntries()[2].message, "SAFFRA not integrated in this build");
    EXPECT_EQ(LogEntries()[2].level, LogLevel::Warning);
}

// Reads the fields straight into a live mediator, with values that differ from the behaviour seen
// elsewhere without any setter call, such as a video being available at the start.
TEST_F(SaffraMediatorTest, ReadsItsSimulationValuesFromData) {
    auto& mediator = MakeMediator();
    const auto json = TestSupport::ParsedJson(
        R"({"simulateCancelRvs": true, "simulateRvAvailable": false, "simulateInterstitialDuration": 1.5})");
    Platform::FieldReader fields(*json, "Game.json", "$.objects[0].components[0].fields", nullptr);
    mediator.ReadFields(fields);
    // Ties the test to the key names: a key that ReadFields did not ask for would be left over and
    // refused here.
    fields.RejectUnread();
    EXPECT_TRUE(mediator.SimulateCancelRvs());
    EXPECT_FALSE(mediator.IsRvAvailable());
    EXPECT_FLOAT_EQ(mediator.SimulateInterstitialDuration(), 1.5f);
}

} // namespace
