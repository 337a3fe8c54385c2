/*
 * Checks how a currency controller's balance and the counter on screen drift apart and meet again.
 * The balance changes inside each call, while the counter follows at once only for an updated
 * change, and otherwise when a coin lands. The fixture joins the real controller, earn view and
 * counter, starting from a balance of 20.
 */
#include <gmock/gmock.h>

#include "CurrencyFixture.h"
#include "library/currency/InMemoryCurrencyController.h"

namespace {

using CurrencyTest::BoundTarget;
using CurrencyTest::CurrencyFixture;
using Vornkit::Assembly::Currency::CurrencyEarnView;
using Vornkit::Assembly::Currency::ICurrencyEarnView;
using Vornkit::Assembly::Currency::InMemoryCurrencyController;

// A controller with a world camera looking at the origin, the real earn view and counter.
class CurrencyControllerTest : public CurrencyFixture {
protected:
    CurrencyControllerTest()
        : CurrencyFixture(BoundTarget::Counter),
          camera_(MakeCamera("Main Camera", {0.0f, 0.0f, -10.0f})),
          view_(MakeEarnView()) {
        // Bound before the controller is injected, so that it receives this view.
        container_->Bind<ICurrencyEarnView>().To<CurrencyEarnView>().FromInstance(view_);
        Platform::SceneObject& object = CreateObject("Currency Controller");
        controller_ = &object.AddUncreatedComponent<InMemoryCurrencyController>(20);
        container_->InjectComponent(*controller_);
        GetEngine().CreateComponent(*controller_);
    }

    // camera_ and view_ are references, initialised in this order, so the camera exists before the
    // view is built.
    Platform::Camera& camera_;
    CurrencyEarnView& view_;
    InMemoryCurrencyController* controller_ = nullptr;
};

TEST_F(CurrencyControllerTest, TheCounterShowsTheBalanceFromTheFirstFrame) {
    EXPECT_EQ(counterText_->GetText(), "");
    Step();
    EXPECT_EQ(counterText_->GetText(), "20");
    EXPECT_EQ(counter_->CurrencyCreationStamp(), 1);
}

TEST_F(CurrencyControllerTest, AnAddWithoutUpdateLeavesTheCounterUntilALaterUpdatedOne) {
    Step();
    controller_->AddCurrency(10, false);
    EXPECT_EQ(controller_->Currency(), 30);
    StepSeconds(0.5f);
    EXPECT_EQ(counterText_->GetText(), "20");
    controller_->AddCurrency(0, true);
    // Adding 0 with an update shows the whole balance of 30, so the counter takes the balance and
    // not the amount added.
    EXPECT_EQ(counterText_->GetText(), "30");
}

TEST_F(CurrencyControllerTest, RemovingMoreThanTheBalanceGoesNegative) {
    Step();
    controller_->RemoveCurrency(30, true);
    EXPECT_EQ(controller_->Currency(), -10);
    EXPECT_EQ(counterText_->GetText(), "-10");
}

TEST_F(CurrencyControllerTest, BonusCoinsRaiseTheBalanceAtOnceAndTheCounterAsEachLands) {
    Step();
    controller_->AwardBonusCurrency(Platform::Vector3(0.0f));
    controller_->AwardBonusCurrency(Platform::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(controller_->Currency(), 22);
    EXPECT_EQ(view_.AnimatingCoins(), 2) << "two single coins";
    EXPECT_EQ(counter_->TargetAmount(), 20);
    StepSeconds(1.2f);
    // A landed coin raises the target first; the text needs more time to count up to it.
    EXPECT_EQ(counter_->TargetAmount(), 22);
    StepSeconds(0.5f);
    EXPECT_EQ(counterText_->GetText(), "22");
}

TEST_F(CurrencyControllerTest, AnUpdatedAddDuringAFlightJumpsToTheBalanceAndTheCoinAddsNothing) {
    Step();
    controller_->AwardBonusCurrency(Platform::Vector3(0.0f));
    StepSeconds(0.5f);
    controller_->AddCurrency(50, true);
    // 20 + 1 + 50 is 71: the balance already includes the coin still in flight, so its landing
    // must not make it 72.
    EXPECT_EQ(counterText_->GetText(), "71");
    StepSeconds(1.5f);
    EXPECT_FALSE(view_.IsBusy());
    EXPECT_EQ(counter_->TargetAmount(), 71);
    EXPECT_EQ(counterText_->GetText(), "71");
}

} // namespace
