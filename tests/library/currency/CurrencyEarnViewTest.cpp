/*
 * Follows coins from launch to landing. Play splits a value over coins that live as children of
 * the view, and each coin hands its value and stamp to its target when it lands. The tests look at
 * the children while coins are in the air and at the recording target's list afterwards, with 1.3
 * s covering a whole flight. World positions are tested apart, because they also need a camera to
 * project them.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CurrencyFixture.h"
#include "library/currency/UiCoinModel.h"
#include "platform/math/Euler.h"

namespace {

using CurrencyTest::CurrencyFixture;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using Vornkit::Assembly::Currency::CurrencyEarnView;
using Vornkit::Assembly::Currency::UiCoinModel;

class CurrencyEarnViewTest : public CurrencyFixture {
protected:
    CurrencyEarnViewTest() : view_(MakeEarnView()) {}

    // Collected afresh on each call, since landed coins are destroyed; a pointer from this list
    // must not be kept past a landing.
    std::vector<Platform::SceneObject*> Coins() const {
        std::vector<Platform::SceneObject*> coins;
        for (const auto& child : view_.Owner().Children()) coins.push_back(child.get());
        return coins;
    }
    // Sorted, so that the checks do not depend on the order in which the coins land.
    std::vector<int> ReceivedValues() const {
        std::vector<int> values;
        for (const auto& r : target_->received) values.push_back(r.value);
        std::sort(values.begin(), values.end());
        return values;
    }

    CurrencyEarnView& view_;
};

// The value paid, the number of coins expected and what the first one carries. There are at most
// 50 coins: 120 makes 49 coins of 1 and one of 120 − 49 = 71.
struct CoinCase {
    int value;
    int coins;
    int firstCoinValue;
};

class CoinCountTest : public CurrencyEarnViewTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinCountTest, TheCoinsCarryExactlyTheValueWithTheRestOnTheFirst) {
    const CoinCase& c = GetParam();
    view_.Play(c.value, Platform::Vector2(540.0f, 960.0f));
    EXPECT_EQ(static_cast<int>(Coins().size()), c.coins);
    // Counted before a frame has run, so the launch must take effect inside Play.
    EXPECT_EQ(view_.AnimatingCoins(), c.coins);
    EXPECT_TRUE(view_.IsBusy());

    StepSeconds(1.3f);
    EXPECT_FALSE(view_.IsBusy());
    EXPECT_TRUE(Coins().empty()) << "each coin is destroyed when it lands";
    ASSERT_EQ(static_cast<int>(target_->received.size()), c.coins);
    EXPECT_EQ(target_->Total(), c.value);
    // For a value of 51 this is 49 ones and a 2.
    std::vector<int> expected(static_cast<std::size_t>(c.coins - 1), 1);
    expected.push_back(c.firstCoinValue);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReceivedValues(), expected);
}

INSTANTIATE_TEST_SUITE_P(Values, CoinCountTest,
                         testing::Values(CoinCase{1, 1, 1}, CoinCase{50, 50, 1}, CoinCase{51, 50, 2},
                                         CoinCase{120, 50, 71}));

TEST_F(CurrencyEarnViewTest, ASingleCoinFliesWithoutABurstAndLandsAfterTheSettingsTimesEvenWhileTimeStandsStill) {
    // With a time scale of 0 the coin moves only if its animation runs on unscaled time.
    GetEngine().GetTime().SetTimeScale(0.0f);
    view_.Play(1, Platform::Vector2(540.0f, 960.0f));
    ASSERT_EQ(Coins().size(), 1u);
    auto& coin = static_cast<Platform::RectTransform&>(Coins()[0]->GetTransform());
    EXPECT_EQ(coin.AnchoredPosition(), Platform::Vector2(0.0f, 0.0f)) << "the centre of the screen, no burst";
    EXPECT_EQ(coin.LocalScale(), Platform::Vector3(0.0f));
    const float degrees = Platform::Euler::FromQuaternion(coin.LocalRotation()).z;
    // Folds angles above 180 to negative ones, so that 350 becomes -10 and can be compared with a
    // range around zero. The range runs from -30 to 29, with 30 itself left out.
    const float turn = degrees > 180.0f ? degrees - 360.0f : degrees;
    EXPECT_GE(turn, -30.0f - 1e-3f);
    EXPECT_LE(turn, 29.0f + 1e-3f);
    EXPECT_NEAR(turn, std::round(turn), 1e-3f) << "a whole number of degrees";

    StepSeconds(0.45f);
    EXPECT_EQ(coin.LocalScale(), Platform::Vector3(2.0f)) << "grown to the template's scale, resting";
    EXPECT_EQ(coin.AnchoredPosition(), Platform::Vector2(0.0f, 0.0f));
    StepSeconds(0.62f);
    EXPECT_TRUE(target_->received.empty()) << "not before 1.1 s";
    // About 1.07 s have passed before this step and 1.12 s after it, with the landing at 1.1 s in
    // between. The landed coin is destroyed, so the reference to it must not be used from here on.
    StepSeconds(0.05f);
    EXPECT_THAT(ReceivedValues(), ElementsAre(1));
    EXPECT_FALSE(view_.IsBusy());
}

TEST_F(CurrencyEarnViewTest, CoinsCarryTheStampTheirReceiverHadWhenTheyWereMade) {
    target_->stamp = 3;
    view_.Play(2, Platform::Vector2(100.0f, 100.0f));
    // Changed while the first two coins are in the air. A coin that read the stamp on landing
    // would bring 4 instead of 3.
    target_->stamp = 4;
    view_.Play(1, Platform::Vector2(100.0f, 100.0f));
    StepSeconds(1.3f);
    ASSERT_EQ(target_->received.size(), 3u);
    std::vector<int> stamps;
    for (const auto& r : target_->received) stamps.push_back(r.stamp);
    std::sort(stamps.begin(), stamps.end());
    EXPECT_THAT(stamps, ElementsAre(3, 3, 4));
}

TEST_F(CurrencyEarnViewTest, IsBusyUntilTheLastCoinOfEveryLaunchHasLanded) {
    view_.Play(3, Platform::Vector2(100.0f, 100.0f));
    StepSeconds(0.8f);
    view_.Play(1, Platform::Vector2(100.0f, 100.0f));
    EXPECT_EQ(view_.AnimatingCoins(), 4);
    // The first three coins are now 1.3 s old and have landed, while the later one is at 0.5 s and
    // keeps the view busy.
    StepSeconds(0.5f);
    EXPECT_EQ(target_->Total(), 3);
    EXPECT_TRUE(view_.IsBusy());
    StepSeconds(0.7f);
    EXPECT_EQ(target_->Total(), 4);
    EXPECT_FALSE(view_.IsBusy());
}

TEST_F(CurrencyEarnViewTest, NothingToPayLaunchesNothing) {
    view_.Play(0, Platform::Vector2(100.0f, 100.0f));
    view_.Play(-5, Platform::Vector2(100.0f, 100.0f));
    EXPECT_TRUE(Coins().empty());
    EXPECT_FALSE(view_.IsBusy());
}

TEST_F(CurrencyEarnViewTest, CoinsFlyToTheTargetThatWasSetUntilItIsResetToTheDefault) {
    Platform::SceneObject& otherObject = CreateObject("Button", canvasObject_);
    otherObject.UseTransform<Platform::RectTransform>();
    auto& other = otherObject.AddComponent<CurrencyTest::RecordingTarget>();
    view_.SetCoinTarget(Platform::Ref<Vornkit::Assembly::Currency::ICoinTarget>(other.Anchor(), &other));
    view_.Play(1, Platform::Vector2(100.0f, 100.0f));
    // Reset while the first coin is still flying. That coin keeps the target it was launched with,
    // and just the two launched afterwards go to the default one.
    view_.ResetCoinTargetToDefault();
    view_.Play(2, Platform::Vector2(100.0f, 100.0f));
    StepSeconds(1.3f);
    EXPECT_EQ(other.Total(), 1);
    EXPECT_EQ(target_->Total(), 2);
}

TEST_F(CurrencyEarnViewTest, ACoinWhoseImageIsDestroyedInFlightCreditsNothingAndLeavesTheAir) {
    struct Case {
        const char* name;
        float after; // seconds after the launch
        bool deferred;
    };
    const Case cases[] = {
        {"during the burst's pause", 0.02f, false},
        {"while it rests", 0.45f, false},
        {"while it flies", 0.8f, false},
        {"at the end of the frame", 0.8f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target keeps its records from row to row, so each row is measured by the difference.
        const int before = target_->Total();
        view_.Play(2, Platform::Vector2(100.0f, 100.0f));
        StepSeconds(c.after);
        ASSERT_EQ(Coins().size(), 2u);
        // DestroyImmediate removes the coin at once, while Destroy leaves it in place until the
        // end of the frame; the view has to stop counting it either way.
        c.deferred ? GetEngine().Destroy(*Coins()[0]) : GetEngine().DestroyImmediate(*Coins()[0]);
        // Fills up to 1.3 s from the launch whatever the row, for instance 0.8 + 0.5, so the
        // surviving coin has time to land and credit its 1.
        StepSeconds(1.3f - c.after);
        EXPECT_EQ(target_->Total() - before, 1);
        EXPECT_EQ(view_.AnimatingCoins(), 0);
        EXPECT_FALSE(view_.IsBusy());
    }
}

TEST_F(CurrencyEarnViewTest, ACoinWithoutAnImageOrSettingsIsRefusedInEveryBuild) {
    // A missing image is refused by the constructor. Missing settings are refused later, when the
    // coin is played, because they arrive by injection after construction.
    EXPECT_THROW(UiCoinModel(Platform::Ref<Platform::Image>(), Platform::Vector2(0.0f), nullptr),
                 std::invalid_argument);

    Platform::SceneObject& object = CreateObject("Coin", canvasObject_);
    object.UseTransform<Platform::RectTransform>();
    Platform::Image& image = object.AddComponent<Platform::Image>();
    // Made by hand instead of by the container: no settings were injected.
    auto coin = std::make_shared<UiCoinModel>(Platform::Ref<Platform::Image>(image), Platform::Vector2(0.0f), nullptr);
    EXPECT_THROW(coin->PlayAsSingle(), std::logic_error);
}

// Leaves making the view to each test, so that the cameras exist, and a UI camera is bound, before
// the view is injected.
class WorldPlayTest : public CurrencyFixture {};

TEST_F(WorldPlayTest, WithoutAWorldCameraTheValueIsCreditedAtOnceWithAWarning) {
    // This camera is bound for the UI and must not stand in for the world camera, so there is no
    // way to project the point.
    Platform::Camera& ui = MakeCamera("UI Camera", {0.0f, 0.0f, -10.0f});
    CurrencyEarnView& view = MakeEarnView(&ui);
    target_->stamp = 2;
    view.Play(7, Platform::Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_FALSE(view.IsBusy());
    // One record with the whole 7, and not seven coins of 1, shows that no coins were launched.
    // The receiver's stamp is still passed along.
    ASSERT_EQ(target_->received.size(), 1u);
    EXPECT_EQ(target_->received[0].value, 7);
    EXPECT_EQ(target_->received[0].stamp, 2);
    EXPECT_THAT(LogMessages(), Contains("Camera.current is null."));
}

TEST_F(WorldPlayTest, AWorldPlayLaunchesFromTheProjectedPointAndRemembersItsCamera) {
    Platform::Camera& world = MakeCamera("Main Camera", {0.0f, 0.0f, -10.0f});
    CurrencyEarnView& view = MakeEarnView();
    view.Play(1, Platform::Vector3(0.0f, 0.0f, 0.0f)); // straight ahead: the centre of the screen
    ASSERT_EQ(view.Owner().ChildCount(), 1);
    const auto& coin = static_cast<Platform::RectTransform&>(view.Owner().Children()[0]->GetTransform());
    EXPECT_NEAR(coin.AnchoredPosition().x, 0.0f, 1e-2f);
    EXPECT_NEAR(coin.AnchoredPosition().y, 0.0f, 1e-2f);

    // With its camera disabled the view must fall back on the one it remembers. Otherwise the
    // value would be credited at once with the warning, and the count would stay at 1.
    world.SetEnabled(false);
    view.Play(1, Platform::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(view.AnimatingCoins(), 2) << "the camera used last";
    EXPECT_THAT(LogMessages(), Each(testing::Ne("Camera.current is null.")));
    StepSeconds(1.3f);
    EXPECT_EQ(target_->Total(), 2);
}

} // namespace
