/*
 * Checks the button that counts a currency amount down on its label while sending the coins off in
 * batches. The offer set by SetOutputCurrency fixes the pace, and PlayReduceCoinsToZero starts a
 * countdown of the whole offer or of a given amount and returns a promise that resolves at its
 * end. Most launches go to a recorder bound in place of the earn view; one test uses the real view
 * and another puts a rewarded video in front of the payout. The earn view has to be bound before
 * the button is made, because MakeButton injects it from the container.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "CurrencyFixture.h"
#include "library/currency/AbstractCurrencyRvButton.h"
#include "library/currency/ICurrencyEarnView.h"
#include "library/integrations/SaffraMediator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using CurrencyTest::CurrencyFixture;
using Platform::Promise;
using testing::ElementsAre;
using testing::IsEmpty;
using Vornkit::Assembly::Currency::AbstractCurrencyRvButton;
using Vornkit::Assembly::Currency::ICoinTarget;
using Vornkit::Assembly::Currency::ICurrencyEarnView;

// Sets the timing the tests calculate with: 1 s at 0.05 s a step is 20 steps for the whole offer,
// so an offer of 100 drops by 5 a step.
class TimedRvButton : public AbstractCurrencyRvButton {
public:
    float interval = 0.05f;
    float totalDuration = 1.0f;

protected:
    float CurrencyReduceInterval() const override { return interval; }
    float CurrencyReduceTotalDuration() const override { return totalDuration; }
};

// A button that pays out when the mediator reports the video watched.
class MediatedRvButton : public TimedRvButton {
public:
    void Inject(Platform::Injector& injector) override {
        // The base class takes its own dependencies here; without this call the button would only
        // get its mediator.
        TimedRvButton::Inject(injector);
        injector.Field(mediator_);
    }
    Promise<void> WatchForReward() {
        // The callback runs after the video, when the button may be gone, so it holds a Ref and
        // tests it instead of using `this`. Returning the payout's promise makes the outer one
        // wait for the countdown too, and a cancelled video skips the callback altogether.
        return mediator_->ShowRv("currency").Then([self = Platform::Ref<MediatedRvButton>(this)] {
            if (!self) throw std::runtime_error("the button went before the reward");
            return self->PlayReduceCoinsToZero();
        });
    }

private:
    Platform::Ref<Vornkit::Assembly::Integrations::SaffraMediator> mediator_;
};

// Records every launch with the label the button showed at that moment.
class LaunchRecorder : public Platform::Component, public ICurrencyEarnView {
public:
    // The time is game time and the position is the one passed in, so tests can check both the
    // spacing and the origin of launches.
    struct Launch {
        int value;
        float time;
        Platform::Vector3 from;
    };
    std::vector<Launch> launches;

    bool IsBusy() const override { return false; }
    Platform::Ref<ICoinTarget> CoinTarget() const override { return {}; }
    void SetCoinTarget(Platform::Ref<ICoinTarget>) override {}
    void ResetCoinTargetToDefault() override {}
    void PlayFromScreenPosition(int value, const Platform::Vector3& position) override {
        launches.push_back({value, static_cast<float>(GetEngine().GetTime().GameTime()), position});
    }
    // A payout that launched through this method would fail the test at once instead of merely
    // leaving no record.
    void Play(int, const Platform::Vector3&) override { ADD_FAILURE() << "the button launches from the screen"; }

    std::vector<int> Values() const {
        std::vector<int> values;
        for (const Launch& l : launches) values.push_back(l.value);
        return values;
    }
    int Total() const {
        const std::vector<int> values = Values();
        return std::accumulate(values.begin(), values.end(), 0);
    }
};

class AbstractCurrencyRvButtonTest : public CurrencyFixture {
protected:
    // The button with its labels, injected from `container` (the fixture's, binding the earn view).
    template <typename Button = TimedRvButton>
    Button& MakeButton() {
        Platform::SceneObject& object = CreateObject("Rv Button", canvasObject_);
        auto& rect = object.UseTransform<Platform::RectTransform>();
        // Away from the anchor, so that a launch from the button's place differs from one at zero.
        rect.SetAnchoredPosition({200.0f, -300.0f});
        object.AddComponent<Platform::Button>();
        Platform::Text& caption = CreateObject("Caption", &object).AddComponent<Platform::Text>();
        Platform::Text& amount = CreateObject("Amount", &object).AddComponent<Platform::Text>();
        // Stands for a label not yet written, so a test sees whether the button has set the
        // amount.
        amount.SetText("x");
        // Added without being created, so that the labels and the injected fields are in place
        // before CreateComponent brings the button to life.
        auto& button = object.AddUncreatedComponent<Button>();
        button.SetTextLabel(caption);
        button.SetOutputTextLabel(amount);
        container_->InjectComponent(button);
        GetEngine().CreateComponent(button);
        amount_ = &amount;
        return button;
    }

    LaunchRecorder& UseRecorder() {
        LaunchRecorder& recorder = CreateObject("Recorder").AddComponent<LaunchRecorder>();
        container_->Bind<ICurrencyEarnView>().To<LaunchRecorder>().FromInstance(recorder);
        return recorder;
    }

    // The amount label after every frame until `promise` settles (or `frames` frames have run).
    std::vector<std::string> LabelsUntil(const Promise<void>& promise, int frames = 600) {
        // The first entry is the label before any frame runs, and later ones are added only on a
        // change. amount_ is set by MakeButton, which must have run before.
        std::vector<std::string> labels{amount_->GetText()};
        for (int i = 0; i < frames && promise.IsPending(); ++i) {
            Step();
            if (labels.back() != amount_->GetText()) labels.push_back(amount_->GetText());
        }
        return labels;
    }

    Platform::Text* amount_ = nullptr;
};

TEST_F(AbstractCurrencyRvButtonTest, TheOutputAmountIsShownOnItsLabel) {
    UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(250);
    EXPECT_EQ(amount_->GetText(), "250");
    button.SetText("Watch");
    EXPECT_EQ(button.Text(), "Watch");
    EXPECT_NE(button.Button(), nullptr);
}

TEST_F(AbstractCurrencyRvButtonTest, AHundredCountsDownInStepsOfFiveAndLeavesInBatchesOfTen) {
    LaunchRecorder& recorder = UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(100);
    const double start = GetEngine().GetTime().GameTime();
    const Promise<void> payout = button.PlayReduceCoinsToZero();
    // The button keeps the promise of the latest payout, and it is the same one the caller
    // received.
    EXPECT_EQ(button.PlayReduceCoinsPromise(), payout);

    const std::vector<std::string> labels = LabelsUntil(payout);
    ASSERT_TRUE(payout.IsResolved());
    // The first step happens within the call, so the label already shows 95 before a frame has
    // run. Nineteen more steps lead to 0.
    std::vector<std::string> expected{"95"};
    for (int n = 90; n >= 0; n -= 5) expected.push_back(std::to_string(n));
    EXPECT_EQ(labels, expected);
    // The last step falls about 0.95 s after the start, so the promise waits one more interval
    // before it resolves. The tolerance is one and a half frames at 60 per second.
    EXPECT_NEAR(GetEngine().GetTime().GameTime() - start, 1.0, 1.5 / 60.0);
    // Two steps of 5 fill a batch of 10, which gives ten launches about 0.1 s apart.
    EXPECT_EQ(recorder.Values(), std::vector<int>(10, 10)) << "a batch on every second step";
    EXPECT_NEAR(recorder.launches[1].time - recorder.launches[0].time, 0.1, 1.5 / 60.0);
    EXPECT_EQ(button.OutputCurrency(), 100) << "the offer itself is unchanged";
    EXPECT_NEAR(recorder.launches[0].from.x, button.GetTransform().Position().x, 1e-3f);
    EXPECT_THAT(LogMessages(), testing::Contains("100, 100"));
}

TEST_F(AbstractCurrencyRvButtonTest, AnAmountBelowTenLeavesOnlyAtTheEndAndExactly) {
    LaunchRecorder& recorder = UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(7);
    const Promise<void> payout = button.PlayReduceCoinsToZero();
    // Even a pace of 1 a step would finish 7 coins in 0.35 s. Nothing launched at 0.9 s shows that
    // the amount is spread over the full second and held back until then.
    StepSeconds(0.9f);
    EXPECT_THAT(recorder.launches, IsEmpty());
    StepSeconds(0.2f);
    ASSERT_TRUE(payout.IsResolved());
    // The total is compared, so fractions of a coin per step must be neither lost nor rounded up.
    EXPECT_EQ(recorder.Total(), 7);
    EXPECT_EQ(amount_->GetText(), "0");
}

TEST_F(AbstractCurrencyRvButtonTest, NothingToPayResolvesAtOnce) {
    LaunchRecorder& recorder = UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(20);
    // The explicit 0 overrides the offer of 20, and the promise is resolved without a frame being
    // stepped.
    EXPECT_TRUE(button.PlayReduceCoinsToZero(0).IsResolved());
    EXPECT_THAT(recorder.launches, IsEmpty());
    EXPECT_THAT(LogMessages(), ElementsAre("0, 0"));
}

TEST_F(AbstractCurrencyRvButtonTest, ALargerPayoutTakesProportionallyLonger) {
    LaunchRecorder& recorder = UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(20);
    const double start = GetEngine().GetTime().GameTime();
    const Promise<void> payout = button.PlayReduceCoinsToZero(40);
    LabelsUntil(payout);
    // The offer of 20 sets a pace of 1 a step, so 40 coins need 40 steps of 0.05 s, which is 2 s.
    EXPECT_NEAR(GetEngine().GetTime().GameTime() - start, 2.0, 1.5 / 60.0);
    EXPECT_EQ(recorder.Total(), 40);
}

TEST_F(AbstractCurrencyRvButtonTest, WithoutAPaceThePayoutIsASingleStep) {
    LaunchRecorder& recorder = UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(0); // no pace: counting down by 0 would never end
    const Promise<void> payout = button.PlayReduceCoinsToZero(30);
    Step(5);
    EXPECT_TRUE(payout.IsResolved());
    EXPECT_EQ(recorder.Total(), 30);
}

TEST_F(AbstractCurrencyRvButtonTest, ASecondPayoutRunsBesideTheFirstAndTakesOverThePromise) {
    UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(100);
    const Promise<void> first = button.PlayReduceCoinsToZero();
    StepSeconds(0.2f);
    const Promise<void> second = button.PlayReduceCoinsToZero(50);
    EXPECT_EQ(button.PlayReduceCoinsPromise(), second);
    // The second payout keeps the pace of 5, so 50 coins take 0.5 s and end at 0.7 s. This check
    // is at 0.75 s, and the first payout ends at 1.0 s.
    StepSeconds(0.55f);
    EXPECT_TRUE(second.IsResolved()) << "half the offer: half the time";
    EXPECT_TRUE(first.IsPending()) << "each countdown resolves the promise it was started with";
    StepSeconds(0.3f);
    EXPECT_TRUE(first.IsResolved());
}

TEST_F(AbstractCurrencyRvButtonTest, ACountdownStopsWithItsButtonAndItsPromiseStaysPending) {
    LaunchRecorder& recorder = UseRecorder();
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(100);
    const Promise<void> payout = button.PlayReduceCoinsToZero();
    StepSeconds(0.3f);
    const std::size_t launched = recorder.launches.size();
    GetEngine().DestroyImmediate(button.Owner());
    StepSeconds(1.0f);
    // Destroying the button neither resolves nor rejects the promise, so code waiting on it hears
    // nothing more.
    EXPECT_TRUE(payout.IsPending());
    EXPECT_EQ(recorder.launches.size(), launched);
}

TEST_F(AbstractCurrencyRvButtonTest, EveryCoinOfAPayoutLandsOnTheCounter) {
    // The view is built when the container first resolves it, and this binding replaces the
    // recorder the other tests use.
    container_->Bind<ICurrencyEarnView>().To<Vornkit::Assembly::Currency::CurrencyEarnView>().FromMethod(
        [this](Platform::DiContainer&) {
            return Platform::Ref<Vornkit::Assembly::Currency::CurrencyEarnView>(&MakeEarnView());
        });
    TimedRvButton& button = MakeButton();
    button.SetOutputCurrency(100);
    const Promise<void> payout = button.PlayReduceCoinsToZero(120);
    // 120 coins at 5 a step take 24 steps, or 1.2 s; the rest of the time lets the last coins
    // land.
    StepSeconds(2.5f);
    EXPECT_TRUE(payout.IsResolved());
    EXPECT_EQ(target_->Total(), 120);
}

TEST_F(AbstractCurrencyRvButtonTest, AWatchedVideoFromTheMediatorPaysOutAndACancelledOneNothing) {
    LaunchRecorder& recorder = UseRecorder();
    container_->InstallSignalBus();
    auto& mediator = CreateObject("Mediator").AddUncreatedComponent<Vornkit::Assembly::Integrations::SaffraMediator>();
    container_->InjectComponent(mediator);
    GetEngine().CreateComponent(mediator);
    // Must come before MakeButton, whose injection fills mediator_ from this binding.
    container_->Bind<Vornkit::Assembly::Integrations::SaffraMediator>().FromInstance(mediator);
    auto& button = MakeButton<MediatedRvButton>();
    button.SetOutputCurrency(100);

    const Promise<void> watched = button.WatchForReward();
    StepSeconds(0.98f);
    EXPECT_THAT(recorder.launches, IsEmpty()) << "the video is still playing";
    // Brings the clock to about 2.08 s: roughly one second of video followed by one second of
    // countdown.
    StepSeconds(1.1f);
    EXPECT_TRUE(watched.IsResolved());
    EXPECT_EQ(recorder.Total(), 100);

    mediator.SetSimulateCancelRvs(true);
    const Promise<void> cancelled = button.WatchForReward();
    StepSeconds(2.5f);
    ASSERT_TRUE(cancelled.IsRejected());
    EXPECT_EQ(Platform::Promises::ExceptionMessage(cancelled.Error()), "Simulate cancelling RV");
    // The recorder keeps adding up over both videos, so an unchanged 100 means the cancelled one
    // paid nothing.
    EXPECT_EQ(recorder.Total(), 100);
}

} // namespace
