/*
 * Checks the endless scaling loop that runs on a screen element between its show and its hide. The
 * tests toggle the element and step the engine by hand, then read the loop's state and the
 * element's scale. The loop starts once a show has finished, goes on while a hide plays and ends
 * with the scale back at rest. It can also run in real time, be disabled, change its size or be
 * removed.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "library/screens/AbstractScreenElementAnimator.h"
#include "library/screens/ScaleIdleAnimation.h"

namespace {

using Platform::Promise;
using Platform::Vector3;
using ScreensTest::JournalElement;
using Vornkit::Assembly::Screens::Animations::Implementations::ScaleIdleAnimation;
using Vornkit::Assembly::Screens::Animators::Abstract::IdleAnimationTypes;

class IdleAnimationTest : public ScreensTest::ScreenFixture {
protected:
    IdleAnimationTest() : screen_(MakeScreen("Main", true)), element_(MakeElement(screen_, "Pulse", 0.3f, "Fade")) {
        // Choosing the type is what adds the ScaleIdleAnimation component, so the lookup on the
        // next line has to come after it.
        element_.ScreenElementAnimator()->SetIdleAnimationType(IdleAnimationTypes::Scale);
        idle_ = element_.GetComponent<ScaleIdleAnimation>();
    }
    float Scale() const { return element_.GetTransform().LocalScale().x; }

    ScreensTest::ScreenController& screen_;
    JournalElement& element_;
    ScaleIdleAnimation* idle_ = nullptr;
};

TEST_F(IdleAnimationTest, TheLoopStartsAfterTheShowBreathesAndResetsAfterTheHide) {
    ASSERT_NE(idle_, nullptr);
    EXPECT_EQ(element_.ScreenElementAnimator()->IdleAnimation(), idle_);
    ASSERT_TRUE(element_.Toggle(false, true).IsResolved());
    EXPECT_FALSE(idle_->IsPlaying());

    const Promise<void> shown = element_.Toggle(true);
    // A step is 0.05 s, as ten of them make the 0.5 s below. Five reach 0.25 s of the 0.3 s show,
    // and the sixth ends it.
    Step(5, kDt);
    EXPECT_FALSE(idle_->IsPlaying()); // not during the show animation
    Step(1, kDt);
    ASSERT_TRUE(shown.IsResolved());
    EXPECT_TRUE(idle_->IsPlaying());

    // Up to 1.5 times the resting scale in 0.5 s, then back (yoyo), for ever.
    Step(10, kDt);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    Step(10, kDt);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    // Half of the next upward swing, which shows that the loop did not stop after one round.
    Step(5, kDt);
    EXPECT_GT(Scale(), 1.0f);

    const Promise<void> hidden = element_.Toggle(false);
    Step(3, kDt);
    EXPECT_TRUE(idle_->IsPlaying()); // still looping while the hide plays
    StepUntilSettled(hidden);
    EXPECT_FALSE(idle_->IsPlaying());
    EXPECT_EQ(element_.GetTransform().LocalScale(), Vector3(1.0f));
    // A tween left running would move the scale during these steps.
    Step(5, kDt);
    EXPECT_EQ(element_.GetTransform().LocalScale(), Vector3(1.0f));
}

TEST_F(IdleAnimationTest, TwoStartsMakeOneLoopAndADisabledLoopNeverStarts) {
    ASSERT_TRUE(element_.Toggle(false, true).IsResolved());
    ASSERT_TRUE(element_.Toggle(true, true).IsResolved());
    // Keeps a handle to the running loop, to see whether later calls replace it or end it.
    const Platform::Tween loop = idle_->GetTween();
    EXPECT_TRUE(loop.IsActive());
    idle_->Toggle(true);
    // A second start must keep the same tween; two of them would both drive the one scale.
    EXPECT_EQ(idle_->GetTween(), loop);

    ASSERT_TRUE(element_.Toggle(false, true).IsResolved());
    EXPECT_FALSE(loop.IsActive());
    idle_->SetIdleEnabled(false);
    ASSERT_TRUE(element_.Toggle(true, true).IsResolved());
    EXPECT_FALSE(idle_->IsPlaying());
    ASSERT_TRUE(element_.Toggle(false, true).IsResolved());
    EXPECT_FALSE(idle_->IsPlaying());
    EXPECT_EQ(element_.GetTransform().LocalScale(), Vector3(1.0f));
}

TEST_F(IdleAnimationTest, ARealTimeElementLoopsWhileTheGameIsPausedAndAChangeRestartsTheLoop) {
    element_.SetScaledTime(false);
    ASSERT_TRUE(element_.Toggle(false, true).IsResolved());
    ASSERT_TRUE(element_.Toggle(true, true).IsResolved());
    // Scaled time stands still from here on, so movement can only come from the real time that the
    // element was switched to above.
    GetEngine().GetTime().SetTimeScale(0.0f);
    Step(5, kDt);
    // 0.25 s into the 0.5 s rise, so the scale lies somewhere between rest and peak.
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.5f);

    idle_->SetSizeMultiplier(3.0f);
    // Restarts the loop with the new multiplier. The scale goes back to rest first, so the next
    // peak is 3 times 1 and not 3 times the half-swung size.
    idle_->OnValueChanged();
    EXPECT_EQ(element_.GetTransform().LocalScale(), Vector3(1.0f));
    Step(10, kDt);
    EXPECT_NEAR(Scale(), 3.0f, 1e-4f);

    // Choosing no idle animation stops the loop and removes the component.
    element_.ScreenElementAnimator()->SetIdleAnimationType(IdleAnimationTypes::None);
    EXPECT_EQ(element_.GetComponent<ScaleIdleAnimation>(), nullptr);
    // The component was removed at the peak of 3, yet the scale must be back at rest.
    EXPECT_EQ(element_.GetTransform().LocalScale(), Vector3(1.0f));
}

} // namespace
