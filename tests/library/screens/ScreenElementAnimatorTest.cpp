/*
 * Checks the movement that the horizontal, vertical, scale and fade animators give a screen
 * element, by toggling the element and reading its position, scale or alpha. Most tests first hide
 * the element instantly, which lets the animator take its designed state and puts the element at
 * the hidden end, then play a show and a hide in frames of 0.05 s. Start values are read right
 * after Toggle, before a frame has run, and end values after the promise settles. The remaining
 * tests cover missing targets, playback speed, unscaled time and cutting one tween short with
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenFixture.h"
#include "library/screens/FadeScreenElementAnimator.h"
#include "library/screens/HorizontalScreenElementAnimator.h"
#include "library/screens/ScaleScreenElementAnimator.h"
#include "library/screens/VerticalScreenElementAnimator.h"
#include "platform/promise/Promises.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using Platform::Promise;
using Platform::Vector2;
using Platform::Vector3;
using ScreensTest::JournalElement;
using namespace Vornkit::Assembly::Screens::Animators::Implementations;

class ScreenElementAnimatorTest : public ScreensTest::ScreenFixture {
protected:
    ScreenElementAnimatorTest() : screen_(MakeScreen("Main", true)) {}

    // An element of the given kind, 0.3 s, on the shown screen; the animator is returned.
    template <typename A>
    A& Element(const std::string& kind, Vector2 position = {100, 100}, Vector2 size = {200, 100}) {
        // The kind serves as both the object's name and the animator title. It must be a
        // registered title, because an unknown one leaves the element without an animator for the
        // cast below to return.
        JournalElement& element = MakeElement(screen_, kind, 0.3f, kind);
        auto& rect = static_cast<Platform::RectTransform&>(element.GetTransform());
        // Position and size are set after the animator exists but before any toggle, so the first
        // toggle still takes them as the resting place.
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return *dynamic_cast<A*>(element.ScreenElementAnimator());
    }
    static JournalElement& ElementOf(Platform::Component& animator) { return *animator.GetComponent<JournalElement>(); }
    static Vector2 Anchored(Platform::Component& animator) {
        return static_cast<Platform::RectTransform&>(animator.GetTransform()).AnchoredPosition();
    }

    ScreensTest::ScreenController& screen_;
};

TEST_F(ScreenElementAnimatorTest, HorizontalSlidesInFromTheLeftAndOutPastTheRightEdge) {
    auto& slide = Element<HorizontalScreenElementAnimator>("Horizontal Move", {50, 300}, {200, 100});
    JournalElement& element = ElementOf(slide);
    ASSERT_TRUE(element.Toggle(false, true).IsResolved()); // the first toggle takes the resting place
    EXPECT_EQ(slide.DefaultPosition(), Vector3(50, 300, 0));
    // The hidden place is the reference width plus the element's own width, 1080 + 200 = 1280,
    // whatever the resting x is.
    EXPECT_EQ(Anchored(slide), Vector2(1280, 300));

    const Promise<void> shown = element.Toggle(true);
    // The show does not come back from 1280: it jumps at once to minus the element's width, -200,
    // so the element crosses the screen from left to right over one show and hide.
    EXPECT_EQ(Anchored(slide), Vector2(-200, 300));
    StepUntilSettled(shown);
    EXPECT_EQ(Anchored(slide), Vector2(50, 300));

    StepUntilSettled(element.Toggle(false));
    EXPECT_FLOAT_EQ(Anchored(slide).x, 1280.0f);
    EXPECT_FALSE(element.Owner().ActiveSelf());
}

TEST_F(ScreenElementAnimatorTest, VerticalComesFromAboveAndLeavesBelowTheReferenceHeight) {
    auto& slide = Element<VerticalScreenElementAnimator>("Vertical Move", {40, 500}, {200, 100});
    JournalElement& element = ElementOf(slide);
    EXPECT_TRUE(element.Toggle(false, true).IsResolved());
    EXPECT_EQ(slide.ScreenSize(), Vector2(1080, 1920));
    // Hidden means below the reference height by the element's own height: -(1920 + 100) = -2020.
    // The x of 40 is left alone.
    EXPECT_EQ(Anchored(slide), Vector2(40, -2020));

    const Promise<void> shown = element.Toggle(true);
    // The show starts at y = 100, which is the element's height, and travels down or up to the
    // designed y from there.
    EXPECT_EQ(Anchored(slide), Vector2(40, 100));
    StepUntilSettled(shown);
    EXPECT_EQ(Anchored(slide), Vector2(40, 500));
    StepUntilSettled(element.Toggle(false));
    EXPECT_FLOAT_EQ(Anchored(slide).y, -2020.0f);
}

TEST_F(ScreenElementAnimatorTest, ScalePopsFromNothingWithAnOvershootAndShrinksToZero) {
    auto& scale = Element<ScaleScreenElementAnimator>("Scale");
    JournalElement& element = ElementOf(scale);
    // A designed scale other than 1 shows that the animator returns to the scale it found at the
    // first toggle and not to a fixed one.
    element.GetTransform().SetLocalScale(Vector3(2.0f));
    ASSERT_TRUE(element.Toggle(false, true).IsResolved());
    EXPECT_EQ(element.GetTransform().LocalScale(), Vector3(0.0f));

    const Promise<void> shown = element.Toggle(true);
    EXPECT_EQ(element.GetTransform().LocalScale(), Vector3(0.0f));
    // The overshoot exists only in the middle of the tween, so the scale is sampled after each
    // frame and the largest value kept; the end value alone would not show it.
    float peak = 0.0f;
    while (shown.IsPending()) {
        Step(1, kDt);
        peak = std::max(peak, element.GetTransform().LocalScale().x);
    }
    EXPECT_GT(peak, 2.0f); // OutBack overshoots the designed scale
    EXPECT_EQ(element.GetTransform().LocalScale(), Vector3(2.0f));

    const Promise<void> hidden = element.Toggle(false);
    float highest = 0.0f;
    while (hidden.IsPending()) {
        Step(1, kDt);
        highest = std::max(highest, element.GetTransform().LocalScale().x);
    }
    EXPECT_GT(highest, 2.0f); // InBack winds up first
    EXPECT_EQ(element.GetTransform().LocalScale(), Vector3(0.0f));
}

TEST_F(ScreenElementAnimatorTest, FadeRunsBetweenNothingAndTheAlphaTheElementWasMadeWith) {
    Platform::SceneObject& object = MakeRect("Faded", screen_.Owner(), {0, 0}, {100, 100}).Owner();
    Platform::Image& image = object.AddComponent<Platform::Image>();
    // The alpha must be set before the animator type is chosen, because the fade takes its upper
    // value from the image when it is added. Here that gives the range 0 to 0.8.
    image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    auto& element = object.AddComponent<JournalElement>(journal_);
    element.SetAnimatorType(Vornkit::Assembly::Screens::Controller::AnimatorType::Of<FadeScreenElementAnimator>());
    element.SetAnimationDuration(0.3f);
    auto& fade = *dynamic_cast<FadeScreenElementAnimator*>(element.ScreenElementAnimator());
    EXPECT_EQ(fade.Fade(), Vector2(0.0f, 0.8f));

    ASSERT_TRUE(element.Toggle(false, true).IsResolved());
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    const Promise<void> shown = element.Toggle(true);
    // Three frames are 0.15 s, half of the 0.3 s tween. OutQuad has then covered 1 - 0.5 * 0.5 =
    // 0.75 of the way, an alpha of 0.6, where a linear fade would be at 0.4.
    Step(3, kDt);
    EXPECT_GT(image.GetColor().a, 0.4f); // OutQuad: past half way at half time
    StepUntilSettled(shown);
    EXPECT_EQ(image.GetColor(), Platform::Color(0.2f, 0.4f, 0.6f, 0.8f)); // only the alpha moved

    const Promise<void> hidden = element.Toggle(false);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.8f);
    // InQuad has covered only 0.25 of the way at half time, so the alpha has dropped from 0.8 to
    // 0.6.
    Step(3, kDt);
    EXPECT_GT(image.GetColor().a, 0.4f); // InQuad: slow start
    StepUntilSettled(hidden);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
}

TEST_F(ScreenElementAnimatorTest, FadeFallsBackToTheCanvasGroupAndFailsWithNeither) {
    Platform::SceneObject& object = MakeRect("Group", screen_.Owner(), {0, 0}, {100, 100}).Owner();
    auto& group = object.AddComponent<Platform::CanvasGroup>();
    auto& element = object.AddComponent<JournalElement>(journal_);
    element.SetAnimatorType(Vornkit::Assembly::Screens::Controller::AnimatorType::Of<FadeScreenElementAnimator>());
    element.SetAnimationDuration(0.3f);
    ASSERT_TRUE(element.Toggle(false, true).IsResolved());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    StepUntilSettled(element.Toggle(true));
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

    Platform::SceneObject& bare = MakeRect("Bare", screen_.Owner(), {0, 0}, {100, 100}).Owner();
    auto& bareElement = bare.AddComponent<JournalElement>(journal_);
    // With neither target present the toggle gives back a rejected promise at once, without a
    // frame being stepped, and the message names the object.
    bare.AddComponent<FadeScreenElementAnimator>();
    const Promise<void> failed = bareElement.Toggle(false);
    ASSERT_TRUE(failed.IsRejected());
    EXPECT_EQ(Platform::Promises::ExceptionMessage(failed.Error()),
              "'Bare' has neither an image nor a canvas group to fade");
}

TEST_F(ScreenElementAnimatorTest, AVerticalElementNeedsACanvasScalerAbove) {
    // A separate canvas is needed because the fixture's own has a scaler, from which the other
    // vertical test gets its 1080 by 1920 size.
    Platform::SceneObject& plainCanvas = CreateObject("Plain");
    plainCanvas.AddComponent<Platform::Canvas>();
    Platform::SceneObject& object = MakeRect("Drop", plainCanvas, {0, 0}, {100, 100}).Owner();
    auto& element = object.AddComponent<JournalElement>(journal_);
    object.AddComponent<VerticalScreenElementAnimator>();
    const Promise<void> failed = element.Toggle(false);
    ASSERT_TRUE(failed.IsRejected());
    EXPECT_EQ(Platform::Promises::ExceptionMessage(failed.Error()),
              "'Drop' has no canvas scaler above it to slide against");
}

TEST_F(ScreenElementAnimatorTest, PlaybackSpeedShortensTheTweenAndRealTimeIgnoresTheTimeScale) {
    auto& scale = Element<ScaleScreenElementAnimator>("Scale");
    JournalElement& element = ElementOf(scale);
    ASSERT_TRUE(element.Toggle(false, true).IsResolved());
    element.Toggle(true, false, 2.0f);
    // Speed divides the duration: 0.3 s at double speed is 0.15 s, and the 0.2 s stepped below are
    // enough to finish it.
    EXPECT_FLOAT_EQ(scale.GetTween().Duration(), 0.15f);
    EXPECT_FLOAT_EQ(scale.RealAnimationDuration(), 0.15f);
    StepUntilSettled(Promise<void>(), 0.2f);

    GetEngine().GetTime().SetTimeScale(0.0f);
    const Promise<void> frozen = element.Toggle(false);
    // StepUntilSettled measures its limit in game time, so with the time scale at 0 this part
    // counts frames instead.
    Step(10, kDt);
    EXPECT_TRUE(frozen.IsPending());
    element.SetScaledTime(false);
    // The instant show cuts the hide that is still frozen and puts the element back in its shown
    // state, so the next hide is a new one that runs on unscaled time. Six frames of 0.05 s then
    // cover its 0.3 s.
    ASSERT_TRUE(element.Toggle(true, true).IsResolved());
    const Promise<void> real = element.Toggle(false);
    Step(6, kDt);
    EXPECT_TRUE(real.IsResolved());
}

TEST_F(ScreenElementAnimatorTest, AnInstantToggleLeavesNoTweenAndANewToggleCutsTheRunningOne) {
    auto& slide = Element<HorizontalScreenElementAnimator>("Horizontal Move", {50, 300}, {200, 100});
    JournalElement& element = ElementOf(slide);
    ASSERT_TRUE(element.Toggle(false, true).IsResolved());
    EXPECT_FALSE(slide.GetTween().IsActive());
    ASSERT_TRUE(element.Toggle(true, true).IsResolved());
    EXPECT_FALSE(slide.GetTween().IsActive());

    // A non-blocking element can be hidden while it still slides in: the hide continues from where
    // the show stands (no jump back), and the element ends hidden.
    element.SetBlocksCompletely(false);
    // Non-blocking with a block duration of 0 means the caller's promise resolves at once, while
    // the tween goes on by itself.
    element.SetBlockDuration(0.0f);
    ASSERT_TRUE(element.Toggle(false, true).IsResolved());
    EXPECT_TRUE(element.Toggle(true).IsResolved()); // the screen is released at once
    Step(3, kDt);
    // Three frames are half of the show. The two checks below make sure the slide has left -200
    // and has not yet reached 50, so the hide really interrupts it.
    const float cutAt = Anchored(slide).x;
    EXPECT_GT(cutAt, -200.0f);
    EXPECT_NE(cutAt, 50.0f);
    EXPECT_TRUE(element.Toggle(false).IsResolved());
    EXPECT_FLOAT_EQ(Anchored(slide).x, cutAt);
    // The 0.5 s outlast the 0.3 s hide. Ending at 1280 also shows that the interrupted show no
    // longer pulls the element towards 50.
    StepUntilSettled(Promise<void>(), 0.5f);
    EXPECT_FLOAT_EQ(Anchored(slide).x, 1280.0f);
    EXPECT_FALSE(element.IsAnimating());
    EXPECT_FALSE(element.Owner().ActiveSelf());
}

} // namespace
