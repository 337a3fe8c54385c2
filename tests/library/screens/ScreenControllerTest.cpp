/*
 * Drives screens through showing and hiding and checks the order of their elements, the state seen
 * from outside and the blocking of input meanwhile. A toggle returns a promise, and the elements
 * animate one after another until it settles. Animated elements write their start times to a
 * shared journal, in game time that advances by 0.05 s a step, so whole sequences can be compared
 * as text. Other tests cover refused, instant and failing toggles, counted hide requests,
 * rebuilding the element list and routines that wait for a screen. State such as showing flips at
 * the start of a toggle, whereas deactivation comes at its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ScreenFixture.h"
#include "library/screens/HidableScreenController.h"
#include "library/screens/ScaleScreenElementAnimator.h"
#include "platform/core/Routine.h"
#include "platform/promise/Promises.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"

namespace {

using Platform::Promise;
using ScreensTest::JournalElement;
using ScreensTest::ScreenController;
using Strings = std::vector<std::string>;
using Vornkit::Assembly::Screens::Controller::HidableScreenController;

// Fails its animated shows in the pre-toggle hook.
class FailingElement : public ScreensTest::ScreenElementController {
protected:
    Promise<void> OnPreToggle(bool toggle, bool instantly) override {
        // Hides and instant toggles pass, so the test can still hide the screen after the failed
        // show.
        if (toggle && !instantly) return Promise<void>::Rejected(std::runtime_error("boom"));
        return Promise<void>::Resolved();
    }
};

// Waits for a screen's toggle in a routine and notes the game time at which it went on.
class Waiter : public Platform::Component {
public:
    void WaitFor(ScreenController& screen) { StartRoutine(Wait(screen)); }
    // The negative start value means that the routine has not gone on yet, as game time does not
    // go below 0.
    double wentOnAt = -1.0;

private:
    Platform::Routine Wait(ScreenController& screen) {
        auto animating = screen.WaitForCompletion(); // condition waits are awaited as named variables
        co_await animating;
        wentOnAt = GetEngine().GetTime().GameTime();
    }
};

class ScreenControllerTest : public ScreensTest::ScreenFixture {
protected:
    // A hidden screen "Main" with blocking scale elements A, B and C of 0.3 s.
    ScreenController& ThreeElementScreen() {
        ScreenController& screen = MakeScreen("Main");
        // The order of creation is the order of the list: A is shown first, and B is at index 1.
        for (const char* name : {"A", "B", "C"}) MakeElement(screen, name, 0.3f);
        return screen;
    }
    static std::string Message(const Promise<void>& promise) {
        return Platform::Promises::ExceptionMessage(promise.Error());
    }
};

TEST_F(ScreenControllerTest, ShowsInOrderAndHidesInReverseOrderOneElementAfterAnother) {
    ScreenController& screen = ThreeElementScreen();
    EXPECT_FALSE(screen.IsShowing());

    const Promise<void> shown = screen.Toggle(true);
    EXPECT_TRUE(screen.Owner().ActiveSelf());
    EXPECT_TRUE(screen.IsShowing());
    EXPECT_TRUE(screen.IsAnimating());
    // Three blocking elements of 0.3 s in a row add up to 0.9 s.
    EXPECT_NEAR(StepUntilSettled(shown), 0.9, 1e-4);
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_FALSE(screen.IsAnimating());

    const Promise<void> hidden = screen.Toggle(false);
    EXPECT_FALSE(screen.IsShowing());
    // 17 steps are 0.85 s, one step short of the end, so the screen is still active and a single
    // further step settles the hide.
    Step(17, kDt);
    EXPECT_TRUE(screen.Owner().ActiveSelf()); // deactivated only at the very end
    EXPECT_NEAR(0.85 + StepUntilSettled(hidden), 0.9, 1e-4);
    EXPECT_FALSE(screen.Owner().ActiveSelf());
    EXPECT_EQ(journal_, (Strings{"A show at 0.00", "B show at 0.30", "C show at 0.60", "C hide at 0.90",
                                 "B hide at 1.20", "A hide at 1.50"}));
}

TEST_F(ScreenControllerTest, HidesInListOrderWhenNotReversedAndFasterAtHigherSpeed) {
    ScreenController& screen = ThreeElementScreen();
    screen.SetHideInReverseOrder(false);
    // Speed 2 halves each element to 0.15 s, so the show takes 0.45 s and the hides then start at
    // 0.45, 0.60 and 0.75.
    EXPECT_NEAR(StepUntilSettled(screen.Toggle(true, false, 2.0f)), 0.45, 1e-4);
    journal_.clear();
    StepUntilSettled(screen.Toggle(false, false, 2.0f));
    EXPECT_EQ(journal_, (Strings{"A hide at 0.45", "B hide at 0.60", "C hide at 0.75"}));
}

TEST_F(ScreenControllerTest, AToggleWhileAnimatingIsRefusedAndTheRunningShowGoesOn) {
    ScreenController& screen = ThreeElementScreen();
    int hooks = 0;
    screen.PreToggle().Subscribe([&hooks](bool, bool) { ++hooks; });
    const Promise<void> shown = screen.Toggle(true);
    Step(2, kDt);

    // The refusal comes back as a rejected promise and leaves the running show alone. A request
    // for the state already reached resolves instead, even during the animation.
    const Promise<void> hide = screen.Toggle(false);
    ASSERT_TRUE(hide.IsRejected());
    EXPECT_EQ(Message(hide), "Screen Main is still animating.");
    EXPECT_TRUE(screen.Toggle(true).IsResolved()); // already showing
    // Neither the refused nor the redundant toggle raises the hook; the one call belongs to the
    // first show.
    EXPECT_EQ(hooks, 1);

    // The 0.1 s already stepped plus the rest still make 0.9, so the refused hide cost the show no
    // time.
    EXPECT_NEAR(0.1 + StepUntilSettled(shown), 0.9, 1e-4);
    EXPECT_TRUE(screen.IsShowing());
    EXPECT_TRUE(screen.Toggle(true).IsResolved());
    EXPECT_EQ(hooks, 1);

    // An inactive screen answers a toggle with a resolved promise but changes nothing, so a
    // resolved promise is no proof that the state was reached.
    screen.SetIsActive(false);
    EXPECT_TRUE(screen.Toggle(false).IsResolved());
    EXPECT_TRUE(screen.IsShowing());
}

TEST_F(ScreenControllerTest, AnInstantToggleCompletesWithinTheCall) {
    ScreenController& screen = ThreeElementScreen();
    Strings hooks;
    screen.PreToggle().Subscribe([&hooks](bool t, bool i) { hooks.push_back(fmt::format("pre {} {}", t, i)); });
    screen.PostToggle().Subscribe([&hooks](bool t, bool i) { hooks.push_back(fmt::format("post {} {}", t, i)); });

    // No step follows the call: hooks, activation and final scales must all be done when it
    // returns.
    EXPECT_TRUE(screen.Toggle(true, true).IsResolved());
    EXPECT_EQ(hooks, (Strings{"pre true true", "post true true"}));
    EXPECT_TRUE(screen.Owner().ActiveSelf());
    EXPECT_FALSE(screen.IsAnimating());
    EXPECT_TRUE(screen.IsInteractable());
    for (const auto& element : screen.ScreenElementControllers()) {
        EXPECT_TRUE(element->Owner().ActiveSelf());
        EXPECT_EQ(element->GetTransform().LocalScale(), Platform::Vector3(1.0f));
    }
    EXPECT_EQ(Platform::TweenEngine::Of(GetEngine()).ActiveCount(), 0u);

    EXPECT_TRUE(screen.Toggle(false, true).IsResolved());
    EXPECT_FALSE(screen.Owner().ActiveSelf());
    // The journal records animated toggles, so it stays empty when both directions are instant.
    EXPECT_TRUE(journal_.empty());
}

TEST_F(ScreenControllerTest, TheBlockerIsMadeOnceOnTopAndFreedByTheFirstInteractiveElement) {
    ScreenController& screen = ThreeElementScreen();
    // The cast holds because the helper fills this screen with journal elements.
    JournalElement& b = static_cast<JournalElement&>(*screen.ScreenElementControllers()[1]);
    b.SetEnableInteractions(true);
    EXPECT_TRUE(screen.IsInteractable());
    // The blocker does not exist until the first animated toggle needs it.
    EXPECT_EQ(screen.BlockImage(), nullptr);

    const Promise<void> shown = screen.Toggle(true);
    ASSERT_NE(screen.BlockImage(), nullptr);
    Platform::SceneObject& blocker = screen.BlockImage()->Owner();
    EXPECT_EQ(blocker.Name(), "Blocker");
    EXPECT_EQ(blocker.Parent(), &screen.Owner());
    // The last sibling is drawn on top, and so it catches touches before the elements below it.
    EXPECT_EQ(blocker.SiblingIndex(), screen.Owner().ChildCount() - 1);
    // Fully transparent: it stops input without changing the picture.
    EXPECT_EQ(screen.BlockImage()->GetColor(), Platform::Color(0, 0, 0, 0));
    EXPECT_EQ(screen.BlockImage()->GetRectTransform().Size(), Platform::Vector2(1080, 1920));
    // After 0.25 s A is still animating. The sixth step reaches 0.30, where B, which allows
    // interactions, takes over and input is freed before the show has ended.
    Step(5, kDt);
    EXPECT_FALSE(screen.IsInteractable());
    Step(1, kDt); // B's turn begins
    EXPECT_TRUE(screen.IsInteractable());
    StepUntilSettled(shown);

    // A later toggle uses the same blocker, moved above a child added since.
    MakeRect("Late", screen.Owner(), {0, 0}, {10, 10});
    const Promise<void> hidden = screen.Toggle(false);
    EXPECT_FALSE(screen.IsInteractable());
    // It has to be moved on each toggle, or a child added later would lie above it and take
    // touches.
    EXPECT_EQ(&screen.Owner().Child(screen.Owner().ChildCount() - 1), &blocker);
    StepUntilSettled(hidden);
    EXPECT_TRUE(screen.IsInteractable());
    int blockers = 0;
    for (const auto& child : screen.Owner().Children()) blockers += child->Name() == "Blocker" ? 1 : 0;
    EXPECT_EQ(blockers, 1);
}

TEST_F(ScreenControllerTest, WithoutInteractiveElementsTheBlockerStaysUntilTheLastElementResolved) {
    ScreenController& screen = ThreeElementScreen();
    const Promise<void> shown = screen.Toggle(true);
    // At 0.85 s C is still animating, and the next step ends both the show and the blocking.
    Step(17, kDt);
    EXPECT_FALSE(screen.IsInteractable());
    Step(1, kDt);
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_TRUE(screen.IsInteractable());
}

TEST_F(ScreenControllerTest, WithoutInputBlockingNoBlockerIsEverMade) {
    ScreenController& screen = ThreeElementScreen();
    screen.SetBlockInputWhileAnimating(false);
    const Promise<void> shown = screen.Toggle(true);
    EXPECT_TRUE(screen.IsInteractable());
    StepUntilSettled(shown);
    EXPECT_EQ(screen.BlockImage(), nullptr);
    // The hierarchy is searched as well, so a blocker that the screen merely failed to report
    // would be found.
    EXPECT_EQ(screen.Owner().Find("Blocker"), nullptr);
}

TEST_F(ScreenControllerTest, AnEnabledBlockerSwallowsTouchesAimedAtTheScreen) {
    ScreenController& screen = MakeScreen("Main");
    JournalElement& inside = MakeElement(screen, "Inside", 0.5f, "Fade");
    int insideClicks = 0;
    inside.Owner().AddComponent<Platform::Button>().Clicked().Subscribe([&] { ++insideClicks; });
    // A button drawn above the screen (a later sibling) is not covered by the blocker.
    Platform::SceneObject& overlay = MakeRect("Overlay", CanvasObject(), {600, 600}, {200, 100}).Owner();
    overlay.AddComponent<Platform::Image>();
    int overlayClicks = 0;
    overlay.AddComponent<Platform::Button>().Clicked().Subscribe([&] { ++overlayClicks; });

    const Promise<void> shown = screen.Toggle(true);
    Tap({150, 150}, 0, kDt);
    Tap({650, 650}, 0, kDt);
    EXPECT_EQ(insideClicks, 0);
    EXPECT_EQ(overlayClicks, 1);
    // Makes sure that both taps fell within the 0.5 s show; otherwise the missing click inside
    // would prove nothing.
    ASSERT_TRUE(shown.IsPending());

    StepUntilSettled(shown);
    Tap({150, 150}, 0, kDt);
    EXPECT_EQ(insideClicks, 1);
}

TEST_F(ScreenControllerTest, AFailureInsideAToggleIsLoggedAndDoesNotLockTheScreen) {
    ScreenController& screen = MakeScreen("Main");
    Platform::SceneObject& object = MakeRect("Bad", screen.Owner(), {0, 0}, {100, 100}).Owner();
    auto& bad = object.AddComponent<FailingElement>();
    bad.SetAnimatorType(Vornkit::Assembly::Screens::Controller::AnimatorType::Of<
                        Vornkit::Assembly::Screens::Animators::Implementations::ScaleScreenElementAnimator>());
    // The element was added by hand, so it has to be registered before a toggle of the screen
    // takes it in.
    bad.ToggleRegistration(true);

    const Promise<void> shown = screen.Toggle(true);
    // The failure goes to the log and the toggle still resolves, so callers cannot learn of it
    // from the promise.
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_EQ(LogMessages(), (Strings{"Error in Bad:", "boom", "Main boom"}));
    EXPECT_FALSE(screen.IsAnimating());
    EXPECT_TRUE(screen.IsInteractable());
    EXPECT_TRUE(screen.Toggle(false, true).IsResolved());
    EXPECT_FALSE(screen.Owner().ActiveSelf());
}

TEST_F(ScreenControllerTest, TheHidableScreenCountsItsHideRequests) {
    auto& screen = MakeScreen<HidableScreenController>("Hud", true);
    MakeElement(screen, "A", 0.3f);
    EXPECT_TRUE(screen.IsShowing());
    // An unhide without an earlier hide leaves the counter at 0 and does not take it below.
    EXPECT_TRUE(screen.TryUnhide().IsResolved()); // nothing outstanding
    EXPECT_EQ(screen.HideSemaphore(), 0);

    EXPECT_TRUE(screen.TryHide().IsResolved());
    EXPECT_TRUE(screen.IsHidden());
    EXPECT_FALSE(screen.Owner().ActiveSelf());
    // As this second request is not counted, a single unhide is enough to bring the screen back.
    EXPECT_TRUE(screen.TryHide().IsResolved()); // hidden: not counted
    EXPECT_EQ(screen.HideSemaphore(), 1);

    EXPECT_TRUE(screen.TryUnhide().IsResolved());
    EXPECT_FALSE(screen.IsHidden());
    EXPECT_TRUE(screen.Owner().ActiveSelf());
    EXPECT_EQ(screen.HideSemaphore(), 0);
    // The hide and the unhide both ran without animation, which is also why their promises were
    // resolved at once.
    EXPECT_TRUE(journal_.empty());
}

TEST_F(ScreenControllerTest, TheDesignTimeRebuildListsTheScreensOwnActiveElementsInHierarchyOrder) {
    ScreenController& screen = MakeScreen("Main", true);
    Platform::SceneObject& group = MakeRect("Group", screen.Owner(), {0, 0}, {10, 10}).Owner();
    auto& second = MakeRect("Second", group, {0, 0}, {10, 10}).Owner().AddComponent<JournalElement>(journal_);
    auto& first = MakeRect("First", screen.Owner(), {0, 0}, {10, 10}).Owner().AddComponent<JournalElement>(journal_);
    // Moved in front of the group, so that hierarchy order differs from the order of creation, in
    // which Second came first.
    first.Owner().SetSiblingIndex(0);
    Platform::SceneObject& nested = MakeRect("Nested", group, {0, 0}, {10, 10}).Owner();
    nested.AddComponent<ScreenController>();
    // This element lies below another screen controller and belongs to that one, so the outer list
    // must leave it out.
    MakeRect("Inner", nested, {0, 0}, {10, 10}).Owner().AddComponent<JournalElement>(journal_);
    Platform::SceneObject& off = MakeRect("Off", screen.Owner(), {0, 0}, {10, 10}).Owner();
    off.AddComponent<JournalElement>(journal_);
    off.SetActive(false);

    screen.RebuildElementList();
    ASSERT_EQ(screen.ScreenElementControllers().size(), 2u);
    // Second is found although it sits a level deeper, inside the group. Inner and the inactive
    // Off are missing.
    EXPECT_EQ(screen.ScreenElementControllers()[0].Get(), &first);
    EXPECT_EQ(screen.ScreenElementControllers()[1].Get(), &second);

    // Registering twice keeps one entry; a destroyed element leaves the list.
    first.ToggleRegistration(true);
    EXPECT_EQ(screen.ScreenElementControllers().size(), 2u);
    GetEngine().DestroyImmediate(first.Owner());
    ASSERT_EQ(screen.ScreenElementControllers().size(), 1u);
    EXPECT_EQ(screen.ScreenElementControllers()[0].Get(), &second);
}

TEST_F(ScreenControllerTest, ARoutineCanWaitForTheToggleToEnd) {
    ScreenController& screen = ThreeElementScreen();
    auto& waiter = CreateObject("Waiter").AddComponent<Waiter>();
    StepUntilSettled(screen.Toggle(true));
    waiter.WaitFor(screen);
    EXPECT_EQ(waiter.wentOnAt, -1.0); // a wait always lasts until the next routine phase
    // The show settled at 0.90, so the routine goes on in the following frame, at 0.95.
    Step(1, kDt);
    EXPECT_NEAR(waiter.wentOnAt, 0.95, 1e-4);

    screen.Toggle(false);
    waiter.WaitFor(screen);
    // The empty promise merely keeps the stepping going up to the limit of 1 s, from 0.95 to 1.95,
    // which takes in the expected 1.9.
    StepUntilSettled(Promise<void>(), 1.0f);
    EXPECT_NEAR(waiter.wentOnAt, 1.9, 1e-4); // the frame after the hide (0.95 to 1.85) ended
}

TEST_F(ScreenControllerTest, TheDesignTimeActionFollowsTheState) {
    ScreenController& screen = ThreeElementScreen();
    EXPECT_EQ(screen.PlayButtonText(), "Play ► show");
    screen.ToggleButton();
    // The text changes as soon as the show starts, because it follows the showing state and not
    // the end of the animation.
    EXPECT_EQ(screen.PlayButtonText(), "Play ► hide");
    screen.ToggleButton(); // refused while animating: written to the error log
    EXPECT_EQ(LogMessages(), Strings{"Screen Main is still animating."});
    EXPECT_EQ(ScreenController::DesignTab, "Design");
    EXPECT_EQ(ScreenController::ToolsTab, "Tools");
}

} // namespace
