/*
 * Checks how a screen element carries out a toggle: how long the caller waits, when the object is
 * deactivated, which requests are answered at once and what happens without an animator. Elements
 * are made on a shown screen and driven either directly or through the screen that holds them. The
 * promise and the animation are observed separately, because a non-blocking element resolves its
 * promise while it still animates. The journal records when an animated toggle begins, and the
 * last tests cover choosing an animator kind and the short texts shown for the settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "library/screens/AbstractScreenElementAnimator.h"
#include "library/screens/FadeScreenElementAnimator.h"
#include "library/screens/ScaleScreenElementAnimator.h"
#include "platform/promise/Promises.h"

namespace {

using Platform::Promise;
using ScreensTest::JournalElement;
using ScreensTest::ScreenController;
using Strings = std::vector<std::string>;
using Vornkit::Assembly::Screens::Animators::Implementations::FadeScreenElementAnimator;
using Vornkit::Assembly::Screens::Animators::Implementations::ScaleScreenElementAnimator;
using Vornkit::Assembly::Screens::Controller::AnimatorType;

class ScreenElementControllerTest : public ScreensTest::ScreenFixture {
protected:
    ScreenElementControllerTest() : screen_(MakeScreen("Main", true)) {}

    // A hidden element of `duration` seconds on the shown screen.
    JournalElement& HiddenElement(const std::string& name, float duration) {
        JournalElement& element = MakeElement(screen_, name, duration);
        // The element starts out shown, so it is hidden instantly here. An instant toggle writes
        // nothing to the journal, which keeps it usable for checks that no hook ran.
        EXPECT_TRUE(element.Toggle(false, true).IsResolved());
        return element;
    }

    ScreenController& screen_;
};

TEST_F(ScreenElementControllerTest, TheCallerWaitsForTheAnimationOrTheBlockDurationThenTheDelay) {
    struct Case {
        const char* what;
        bool blocksCompletely;
        float blockDuration;
        float duration;
        float delayShow; // below 0: no delay
        float speed;
        double expected;
    };
    // The wait is the animation duration when blocking, otherwise the block duration, divided by
    // the speed and then added to the delay. The last case gives 0.2 / 2 + 0.5 = 0.6; the first
    // ignores its block duration of 1 and gives 0.3.
    const Case cases[] = {
        {"blocking", true, 1.0f, 0.3f, -1.0f, 1.0f, 0.3},
        {"blocking, double speed", true, 1.0f, 0.3f, -1.0f, 2.0f, 0.15},
        {"non-blocking", false, 0.2f, 1.0f, -1.0f, 1.0f, 0.2},
        {"blocking with a delay", true, 1.0f, 0.3f, 0.5f, 1.0f, 0.8},
        {"delay of 0", true, 1.0f, 0.3f, 0.0f, 1.0f, 0.3},
        {"speed halves the block, not the delay", false, 0.2f, 1.0f, 0.5f, 2.0f, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalElement& element = HiddenElement(c.what, c.duration);
        element.SetBlocksCompletely(c.blocksCompletely);
        element.SetBlockDuration(c.blockDuration);
        // The flag decides whether a delay applies. The cases without one still pass -1 to
        // SetDelays, and that value must have no effect on the wait.
        element.SetHasDelay(c.delayShow >= 0.0f);
        element.SetDelays(c.delayShow, 0.0f);
        EXPECT_NEAR(StepUntilSettled(element.Toggle(true, false, c.speed)), c.expected, 1e-4);
        // The "non-blocking" case releases its caller after 0.2 s of a 1 s animation, so about 0.8
        // s are still to run before IsAnimating can be false.
        StepUntilSettled(Promise<void>(), 1.0f); // let a non-blocking animation end
        EXPECT_FALSE(element.IsAnimating());
        EXPECT_TRUE(element.Toggle(false, true).IsResolved()); // an instant toggle ignores the delay
    }
}

TEST_F(ScreenElementControllerTest, ANonBlockingElementAnimatesOnAfterReleasingTheScreen) {
    JournalElement& element = MakeElement(screen_, "Banner", 1.0f);
    element.SetBlocksCompletely(false);
    element.SetBlockDuration(0.2f);
    ASSERT_TRUE(screen_.Toggle(false, true).IsResolved());
    ASSERT_TRUE(screen_.Toggle(true, true).IsResolved());

    const Promise<void> elementHidden = element.Toggle(false);
    // Four frames make up the 0.2 s block duration, so the promise has resolved, but the object
    // must stay active until the full second is over. The 16 frames that follow add the remaining
    // 0.8 s.
    Step(4, kDt);
    EXPECT_TRUE(elementHidden.IsResolved());
    EXPECT_TRUE(element.IsAnimating());
    EXPECT_TRUE(element.Owner().ActiveSelf());
    Step(16, kDt);
    EXPECT_FALSE(element.IsAnimating());
    EXPECT_FALSE(element.Owner().ActiveSelf());

    // The screen's hide waits for it before deactivating the screen; its condition wait sees the
    // animation's end (in the tween phase) at the next frame's routine phase.
    ASSERT_TRUE(element.Toggle(true, true).IsResolved());
    const Promise<void> screenHidden = screen_.Toggle(false);
    // Twenty frames complete the element's one-second hide and deactivate it; the screen follows
    // only in frame 21.
    Step(20, kDt);
    EXPECT_FALSE(element.Owner().ActiveSelf());
    EXPECT_TRUE(screen_.Owner().ActiveSelf());
    Step(1, kDt);
    EXPECT_TRUE(screenHidden.IsResolved());
    EXPECT_FALSE(screen_.Owner().ActiveSelf());
}

TEST_F(ScreenElementControllerTest, AHideDeactivatesTheObjectBeforeItsPromiseResolves) {
    JournalElement& element = MakeElement(screen_, "A", 0.3f);
    // It starts as true so that the test also fails if the callback never runs.
    bool activeAtResolution = true;
    element.Toggle(false).Then([&] { activeAtResolution = element.Owner().ActiveSelf(); });
    StepUntilSettled(Promise<void>(), 0.5f);
    EXPECT_FALSE(activeAtResolution);
    // The time is 0.00 because the hide begins before any frame has been stepped.
    EXPECT_EQ(journal_, Strings{"A hide at 0.00"});
}

TEST_F(ScreenElementControllerTest, ARequestForTheCurrentStateOrOnAnInactiveElementResolvesAtOnce) {
    JournalElement& shown = MakeElement(screen_, "Shown", 0.3f);
    // An active element on a shown screen already counts as shown, so this request starts no
    // tween, as the checks on the animator confirm.
    EXPECT_TRUE(shown.Toggle(true).IsResolved());
    EXPECT_FALSE(shown.IsAnimating());
    auto* animator = dynamic_cast<ScaleScreenElementAnimator*>(shown.ScreenElementAnimator());
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->GetTween().IsActive());

    JournalElement& off = HiddenElement("Off", 0.3f);
    off.SetIsActive(false);
    EXPECT_TRUE(off.Toggle(true).IsResolved());
    EXPECT_FALSE(off.Owner().ActiveSelf());

    JournalElement& disabled = HiddenElement("Disabled", 0.3f);
    disabled.SetEnabled(false);
    EXPECT_TRUE(disabled.Toggle(true).IsResolved()); // a disabled element is hidden, also on a show
    EXPECT_FALSE(disabled.Owner().ActiveSelf());

    JournalElement& inactiveShown = MakeElement(screen_, "InactiveShown", 0.3f);
    inactiveShown.SetIsActive(false);
    // A hide on an inactive element still has to take effect: the object is switched off at once,
    // without an animation.
    EXPECT_TRUE(inactiveShown.Toggle(false).IsResolved());
    EXPECT_FALSE(inactiveShown.Owner().ActiveSelf());
    EXPECT_TRUE(journal_.empty()); // no hooks ran
}

TEST_F(ScreenElementControllerTest, AnElementWithoutAnAnimatorFailsAndSaysSo) {
    // No animator goes by this title, so MakeElement skips the choice of a type and leaves the
    // element without one.
    JournalElement& element = MakeElement(screen_, "Bare", 0.3f, "no such kind");
    EXPECT_EQ(element.AnimatorCheck(), "Animator is null");
    EXPECT_FALSE(element.IsAnimatorValid());

    const Promise<void> hidden = element.Toggle(false);
    ASSERT_TRUE(hidden.IsRejected());
    EXPECT_EQ(Platform::Promises::ExceptionMessage(hidden.Error()), "Animator is null");
    // The failure is both logged and returned in the promise. The log names the element in a line
    // of its own before the reason.
    EXPECT_EQ(LogMessages(), (Strings{"Error in Bare:", "Animator is null"}));
    EXPECT_FALSE(element.IsAnimating());
}

TEST_F(ScreenElementControllerTest, TheDesignTimeResetChoosesTheScaleKindAndRegisters) {
    Platform::SceneObject& object = MakeRect("Fresh", screen_.Owner(), {0, 0}, {100, 100}).Owner();
    // An alpha other than 1 is chosen so that the fade range read further down, 0 to 0.8, can only
    // have come from this image.
    object.AddComponent<Platform::Image>().SetColor({1, 1, 1, 0.8f});
    auto& element = object.AddComponent<JournalElement>(journal_);
    // This element is not made through MakeElement, so its duration, its animator and its place in
    // the screen's list all have to come from Reset.
    element.Reset();
    EXPECT_FLOAT_EQ(element.AnimationDuration(), 0.3f);
    EXPECT_FLOAT_EQ(element.BlockDuration(), 0.3f);
    EXPECT_EQ(element.GetAnimatorType().Name(), "Scale");
    EXPECT_NE(dynamic_cast<ScaleScreenElementAnimator*>(element.ScreenElementAnimator()), nullptr);
    ASSERT_EQ(screen_.ScreenElementControllers().size(), 1u);
    EXPECT_EQ(screen_.ScreenElementControllers()[0].Get(), &element);

    // Picking another kind replaces the animator; the fade starts from the alpha of that moment.
    element.SetAnimatorType(AnimatorType::Of<FadeScreenElementAnimator>());
    // Counting the animators on the object shows that the scale animator was removed and not
    // merely left beside the fade.
    std::vector<Vornkit::Assembly::Screens::Animators::Abstract::AbstractScreenElementAnimator*> animators;
    object.GetComponents(animators);
    ASSERT_EQ(animators.size(), 1u);
    auto* fade = dynamic_cast<FadeScreenElementAnimator*>(animators[0]);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Fade(), Platform::Vector2(0.0f, 0.8f));
    element.SetAnimatorType(AnimatorType::Of<FadeScreenElementAnimator>());
    EXPECT_EQ(element.ScreenElementAnimator(), fade); // the same kind keeps its animator
    EXPECT_TRUE(element.IsDurationEditable());
}

TEST_F(ScreenElementControllerTest, TheFourKindsAreListedWithTheirTitles) {
    JournalElement& element = MakeElement(screen_, "A", 0.3f);
    Strings titles;
    for (const AnimatorType& type : element.GetScreenElementAnimators()) titles.push_back(type.ToString());
    // The order is compared as well as the titles.
    EXPECT_EQ(titles, (Strings{"Fade", "Horizontal Move", "Vertical Move", "Scale"}));

    const AnimatorType fade = AnimatorType::Of<FadeScreenElementAnimator>();
    EXPECT_EQ(fade.AssemblyName(), "Vornkit::Assembly::Screens::Animators::Implementations::FadeScreenElementAnimator");
    EXPECT_EQ(AnimatorType::Of<JournalElement>().Name(), "JournalElement"); // no title: the class name
}

TEST_F(ScreenElementControllerTest, TheEditorTextsFollowTheSettings) {
    JournalElement& element = MakeElement(screen_, "A", 0.3f);
    struct Case {
        bool delay, interactions;
        const char* summary;
    };
    // The summary has one letter for each setting that is on, the delay's first. The same element
    // goes through all the cases, so going from "D" to "I" also shows that a letter disappears
    // when its setting is turned off.
    for (const Case& c :
         {Case{false, false, ""}, Case{true, false, "D"}, Case{false, true, "I"}, Case{true, true, "DI"}}) {
        element.SetHasDelay(c.delay);
        element.SetEnableInteractions(c.interactions);
        EXPECT_EQ(element.ExtrasSummary(), c.summary);
    }
    EXPECT_EQ(element.FoldMarker(), "▼");
    element.ToggleExtras();
    EXPECT_EQ(element.FoldMarker(), "▲");
    EXPECT_EQ(element.AnimatorCheck(), "");
}

} // namespace
