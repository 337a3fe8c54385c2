/*
 * Checks how a counter display climbs towards a target amount: the size and duration of its steps,
 * the text, the haptic pulse and the scale pop. The fixture wires a counter to a label, and a
 * helper steps frames while recording when the shown amount changes, so tests can compare both
 * values and timing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../screens/ScreenFixture.h"
#include "library/views/AbstractCounterView.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace {

using Platform::HapticType;
using Platform::Vector3;

class CoinCounter final : public Vornkit::Assembly::View::AbstractCounterView {};

class CounterViewTest : public ScreensTest::ScreenFixture {
protected:
    CounterViewTest() {
        Platform::SceneObject& object = MakeRect("Coins", CanvasObject(), {0, 0}, {300, 80}).Owner();
        label_ = &object.AddComponent<Platform::Text>();
        counter_ = &object.AddUncreatedComponent<CoinCounter>();
        counter_->SetText(label_);
        // Text and injected services are in place before creation, and the amount is set last, on
        // a fully set up counter.
        container_->InjectComponent(*counter_);
        GetEngine().CreateComponent(*counter_);
        counter_->SetAmount(0);
    }

    struct Tick {
        int amount;
        std::int64_t frame;
    };
    // Steps frames until the display reaches its target (or `limit` frames), noting every change.
    std::vector<Tick> CountUp(int limit = 1000) {
        std::vector<Tick> ticks;
        int shown = counter_->ShowAmount();
        // Waiting for the animation as well lets the last pop finish, so the scale can be checked
        // afterwards. The limit ends the loop if the target is not reached.
        for (int i = 0; i < limit && (counter_->ShowAmount() < counter_->TargetAmount() || counter_->IsAnimating());
             ++i) {
            Step(1, kDt);
            if (counter_->ShowAmount() != shown) {
                shown = counter_->ShowAmount();
                ticks.push_back({shown, GetEngine().GetTime().FrameCount()});
            }
        }
        return ticks;
    }

    Platform::Text* label_ = nullptr;
    CoinCounter* counter_ = nullptr;
};

TEST_F(CounterViewTest, LargeGapsCloseInFiftiesThenTheLastHundredTicksOneByOne) {
    counter_->SetTargetAmount(1000);
    const std::vector<Tick> ticks = CountUp();
    ASSERT_EQ(ticks.size(), 118u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Eighteen steps of 50 reach 900, where the gap is 100 and single steps take over: index
        // 17 gives 900, index 18 gives 901, and 18 + 100 makes 118 ticks.
        const int expected = i < 18 ? 50 * static_cast<int>(i + 1) : 900 + static_cast<int>(i - 17);
        ASSERT_EQ(ticks[i].amount, expected) << "tick " << i;
    }
    // 50-steps last 0.1 s (two frames), single steps 0.05 s (one frame).
    EXPECT_EQ(ticks[1].frame - ticks[0].frame, 2);
    // The first single step still waits out the duration of the last 50-step before it.
    EXPECT_EQ(ticks[18].frame - ticks[17].frame, 2);
    EXPECT_EQ(ticks[19].frame - ticks[18].frame, 1);
    EXPECT_EQ(ticks[117].frame - ticks[116].frame, 1);
    EXPECT_EQ(label_->GetText(), "1000");
    EXPECT_EQ(pulses_.Pulses().size(), 118u);
    EXPECT_EQ(pulses_.Pulses().front().type, HapticType::LightImpact);
    EXPECT_EQ(label_->GetTransform().LocalScale(), Vector3(1.0f)); // every pop bounced back
}

TEST_F(CounterViewTest, AGapOfOneIsOneStepOfATenthOfASecondWithAPop) {
    counter_->SetAmount(100);
    EXPECT_EQ(label_->GetText(), "100");
    counter_->SetTargetAmount(101);
    Step(1, kDt);
    EXPECT_EQ(counter_->ShowAmount(), 101);
    EXPECT_EQ(label_->GetText(), "101");
    EXPECT_TRUE(counter_->IsAnimating());
    EXPECT_GT(label_->GetTransform().LocalScale().x, 1.0f);
    Step(1, kDt);
    EXPECT_FALSE(counter_->IsAnimating());
    EXPECT_EQ(label_->GetTransform().LocalScale(), Vector3(1.0f));
}

TEST_F(CounterViewTest, ALowerTargetMovesNothingAndThePopIgnoresTheTimeScale) {
    counter_->SetAmount(500);
    counter_->SetTargetAmount(200);
    Step(5, kDt);
    EXPECT_EQ(counter_->ShowAmount(), 500);
    EXPECT_FALSE(counter_->IsAnimating());
    EXPECT_TRUE(pulses_.Pulses().empty());

    GetEngine().GetTime().SetTimeScale(0.0f);
    counter_->SetTargetAmount(503);
    // A time scale of zero would freeze scaled animations, yet the three single steps from 500 to
    // 503 still complete within 20 frames.
    EXPECT_EQ(CountUp(20).size(), 3u);
    EXPECT_EQ(counter_->ShowAmount(), 503);
}

} // namespace
