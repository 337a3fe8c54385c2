/*
 * Runs the real counter, alone and with coins flying to it from an earn view. SetAmount replaces
 * the amount and raises the stamp; a carrier such as a coin is added only if its stamp is not
 * below the counter's. The target amount changes as soon as a carrier is accepted, whereas the
 * shown amount and the label count up over later frames, so the tests step further before they
 * read the display.
 */
#include <gmock/gmock.h>

#include "CurrencyFixture.h"
#include "library/currency/SimpleCurrencyModel.h"

namespace {

using CurrencyTest::BoundTarget;
using CurrencyTest::CurrencyFixture;
using Vornkit::Assembly::Currency::CurrencyEarnView;
using Vornkit::Assembly::Currency::SimpleCurrencyModel;

// The real counter as the coins' default target.
class CurrencyViewTest : public CurrencyFixture {
protected:
    // The choice of target has to go to the base constructor, since that is where the container's
    // coin target is bound, before the view is injected.
    CurrencyViewTest() : CurrencyFixture(BoundTarget::Counter), view_(MakeEarnView()) {}

    CurrencyEarnView& view_;
};

// Two sets raise the stamp from 0 to 2, and the shown amount jumps to 500 without a frame being
// stepped.
TEST_F(CurrencyViewTest, EveryAbsoluteSetMovesTheStampOnAndShowsTheAmountAtOnce) {
    EXPECT_EQ(counter_->CurrencyCreationStamp(), 0);
    counter_->SetAmount(40);
    counter_->SetAmount(500);
    EXPECT_EQ(counter_->CurrencyCreationStamp(), 2);
    EXPECT_EQ(counter_->ShowAmount(), 500);
    EXPECT_EQ(counter_->TargetAmount(), 500);
    EXPECT_EQ(counterText_->GetText(), "500");
}

// The counter stands at stamp 1. A carrier with stamp 0 is dropped, an equal stamp counts and so
// does a higher one: 10 + 5 + 2 = 17.
TEST_F(CurrencyViewTest, ACarrierCountsOnlyWhenItIsNotOlderThanTheLastSet) {
    counter_->SetAmount(10); // stamp 1
    counter_->Receive(SimpleCurrencyModel(5, 0));
    EXPECT_EQ(counter_->TargetAmount(), 10) << "made before the set";
    counter_->Receive(SimpleCurrencyModel(5, 1));
    counter_->Receive(SimpleCurrencyModel(2, 7));
    EXPECT_EQ(counter_->TargetAmount(), 17);
    EXPECT_EQ(counter_->ShowAmount(), 10) << "the display counts up afterwards";
    StepSeconds(1.0f);
    EXPECT_EQ(counter_->ShowAmount(), 17);
    EXPECT_EQ(counterText_->GetText(), "17");
}

// Checks at 1.05 and 1.15 s, just before and just after the landing. The set comes first so that
// the coin is made with the current stamp.
TEST_F(CurrencyViewTest, ASingleCoinLandsOnTheCounterAfterItsFlight) {
    counter_->SetAmount(0);
    view_.Play(1, Platform::Vector2(540.0f, 960.0f));
    StepSeconds(1.05f);
    EXPECT_EQ(counter_->TargetAmount(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(counter_->TargetAmount(), 1);
    EXPECT_FALSE(view_.IsBusy());
}

// The first five coins carry stamp 1 and the set to 500 raises the counter to 2, so they land
// without effect. The two launched afterwards carry stamp 2 and bring the target to 502.
TEST_F(CurrencyViewTest, CoinsInTheAirWhenTheAmountIsSetAddNothingButLaterOnesCount) {
    counter_->SetAmount(0);
    view_.Play(5, Platform::Vector2(540.0f, 960.0f));
    StepSeconds(0.5f);
    counter_->SetAmount(500);
    view_.Play(2, Platform::Vector2(540.0f, 960.0f));
    EXPECT_EQ(counterText_->GetText(), "500") << "at once";
    StepSeconds(1.5f);
    EXPECT_FALSE(view_.IsBusy());
    EXPECT_EQ(counter_->TargetAmount(), 502);
    StepSeconds(1.0f);
    EXPECT_EQ(counterText_->GetText(), "502");
}

// The credit passes the same stamp check as a coin would. The set has already raised the stamp to
// 1, so a payment stamped 0 would be dropped and the amount would stay at 3.
TEST_F(CurrencyViewTest, AWorldPlayWithoutAWorldCameraCreditsTheCounterAtOnce) {
    counter_->SetAmount(3);
    view_.Play(7, Platform::Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(counter_->TargetAmount(), 10) << "stamped with the counter's current stamp";
    EXPECT_THAT(LogMessages(), testing::Contains("Camera.current is null."));
}

// Looks at 1.08 s, when the coin is almost at its goal but not yet landed and destroyed; the
// tolerance of 1 covers the small way that remains.
TEST_F(CurrencyViewTest, CoinsFlyToTheCoinIconWhereTheTargetSits) {
    const Platform::Vector3 icon = coinIcon_->GetTransform().Position();
    view_.Play(1, Platform::Vector2(540.0f, 960.0f));
    auto& coin = view_.Owner().Children()[0]->GetTransform();
    StepSeconds(1.08f);
    EXPECT_NEAR(coin.Position().x, icon.x, 1.0f);
    EXPECT_NEAR(coin.Position().y, icon.y, 1.0f);
}

TEST_F(CurrencyViewTest, EachStepPulsesTheCoinIconToTwiceItsSizeAndBackEvenWhileTimeStandsStill) {
    GetEngine().GetTime().SetTimeScale(0.0f);
    counter_->SetAmount(0);
    counter_->SetTargetAmount(1); // one step of 0.1 s
    Step(1, 0.025f);
    EXPECT_TRUE(counter_->IsAnimating());
    float largest = 0.0f;
    // Samples the scale every 0.01 s and keeps the largest. A sample may miss the exact peak,
    // hence the wide tolerance of 0.15 around 2.
    for (int i = 0; i < 8 && counter_->IsAnimating(); ++i) {
        Step(1, 0.01f);
        largest = std::max(largest, coinIcon_->GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(largest, 2.0f, 0.15f);
    StepSeconds(0.1f, 0.01f);
    EXPECT_FALSE(counter_->IsAnimating()) << "waits for the pulse, then ends";
    // The pulse ends at scale 1, not at the 0.8 the fixture gave the icon.
    EXPECT_NEAR(coinIcon_->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

// The fixture sets the icon to 0.8 before it creates the counter. Here 1.7 stands for a scale left
// over from a pulse, and enabling must bring back 0.8.
TEST_F(CurrencyViewTest, EnablingTheCounterPutsTheIconBackToItsDesignedScale) {
    coinIcon_->GetTransform().SetLocalScale(Platform::Vector3(1.7f));
    counter_->SetEnabled(false);
    counter_->SetEnabled(true);
    EXPECT_EQ(coinIcon_->GetTransform().LocalScale(), Platform::Vector3(0.8f));
}

} // namespace
