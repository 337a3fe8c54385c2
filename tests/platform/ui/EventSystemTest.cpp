/*
 * Tests how touches become pointer events on UI elements: which element a point hits, which
 * handler takes the press, and when a press ends in a click. The tests lay out images and buttons
 * on the fixture's canvas, queue touches on source_, and use Step or Tap to let the event system
 * handle them before looking at the outcome. The outcome is read from events_.Raycast, from the
 * click counters bound to buttons, and from pointerLog_, which handlers added through Record fill
 * in the order they run. That log keeps growing within a test, so later expectations either clear
 * it first or count the earlier lines too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/EngineOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

using Platform::Button;
using Platform::CanvasGroup;
using Platform::Color;
using Platform::Image;
using Platform::SceneObject;
using Platform::Vector2;
using Strings = std::vector<std::string>;

class EventSystemTest : public TestSupport::UiFixture {
protected:
    // A button of 200x100 at `position` (bottom left) with its image, counting its clicks.
    Button& MakeButton(const std::string& name, SceneObject& parent, Vector2 position, int& clicks) {
        Image& image = MakeImage(name, parent, position, {200, 100});
        Button& button = image.Owner().AddComponent<Button>();
        // The subscription holds a reference to the caller's counter, so the counter must stay
        // alive for as long as the button can be clicked.
        button.Clicked().Subscribe([&clicks] { ++clicks; });
        return button;
    }
};

// Back covers 100 to 400 on both axes, Front 200 to 500, and Child 100 to 150 because its position
// counts from its parent's corner. Both Back and Front contain 250,250, and the later sibling
// wins. The point 150,150 is exactly Child's far corner yet belongs to Back, so an element's upper
// right corner counts as outside it.
TEST_F(EventSystemTest, TheLastSiblingIsOnTopAndChildrenAreAboveTheirParent) {
    Image& back = MakeImage("Back", CanvasObject(), {100, 100}, {300, 300});
    Image& front = MakeImage("Front", CanvasObject(), {200, 200}, {300, 300});
    Image& child = MakeImage("Child", back.Owner(), {0, 0}, {50, 50});

    EXPECT_EQ(events_.Raycast({250, 250}), &front.Owner());
    EXPECT_EQ(events_.Raycast({150, 150}), &back.Owner());
    EXPECT_EQ(events_.Raycast({120, 120}), &child.Owner());
    EXPECT_EQ(events_.Raycast({50, 50}), nullptr);

    back.GetRectTransform().SetAsLastSibling();
    EXPECT_EQ(events_.Raycast({250, 250}), &back.Owner());

    // Neither a disabled image, nor one that is no raycast target, nor an inactive one is hit.
    back.SetEnabled(false);
    EXPECT_EQ(events_.Raycast({250, 250}), &front.Owner());
    back.SetEnabled(true);
    // Opting out as a raycast target concerns Back's own image alone, so its child can still be
    // hit. Deactivating the owner further down takes the child out as well.
    back.SetRaycastTarget(false);
    EXPECT_EQ(events_.Raycast({250, 250}), &front.Owner());
    EXPECT_EQ(events_.Raycast({120, 120}), &child.Owner());
    back.Owner().SetActive(false);
    EXPECT_EQ(events_.Raycast({120, 120}), nullptr);
}

// Three canvases cover the same point, so only their order decides. Overlay wins with sorting
// order 5 and drops behind the other two at -1, where Later wins as the last of the equals in the
// hierarchy.
TEST_F(EventSystemTest, CanvasesAreHitBySortingOrderThenSceneOrder) {
    Platform::Canvas& overlay = MakeCanvas("Overlay", 5);
    Platform::Canvas& later = MakeCanvas("Later");
    Image& onTop = MakeImage("OnTop", overlay.Owner(), {0, 0}, {500, 500});
    Image& onLater = MakeImage("OnLater", later.Owner(), {0, 0}, {500, 500});
    MakeImage("OnFirst", CanvasObject(), {0, 0}, {500, 500});

    EXPECT_EQ(events_.Raycast({10, 10}), &onTop.Owner());
    overlay.SetSortingOrder(-1);
    EXPECT_EQ(events_.Raycast({10, 10}), &onLater.Owner());

    // Equal sorting orders follow the hierarchy, not the order the canvases were enabled in.
    later.Owner().SetActive(false);
    later.Owner().SetActive(true);
    CanvasObject().SetAsLastSibling();
    EXPECT_EQ(events_.Raycast({10, 10}), CanvasObject().Find("OnFirst"));
    later.SetEnabled(false);
    // With Later disabled and the first canvas destroyed, Overlay is hit despite its order of -1.
    // Destroying it too leaves nothing to hit, which shows that destroyed canvases drop out at
    // once, without a Step.
    GetEngine().DestroyImmediate(CanvasObject());
    EXPECT_EQ(events_.Raycast({10, 10}), &onTop.Owner());
    GetEngine().DestroyImmediate(overlay.Owner());
    EXPECT_EQ(events_.Raycast({10, 10}), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupsHideSubtreesFromTouchesAndMultiplyAlphas) {
    Image& below = MakeImage("Below", CanvasObject(), {0, 0}, {400, 400});
    Image& panel = MakeImage("Panel", CanvasObject(), {0, 0}, {400, 400});
    Image& icon = MakeImage("Icon", panel.Owner(), {10, 10}, {50, 50});
    panel.SetColor(Color(1, 1, 1, 0.8f));
    icon.SetColor(Color(1, 1, 1, 0.5f));
    CanvasGroup& outer = CanvasObject().AddComponent<CanvasGroup>();
    CanvasGroup& inner = panel.Owner().AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    // An element's alpha is its own colour alpha times that of each enabled group on it or above
    // it: 0.8 * 0.5 * 0.5 = 0.2 for the panel and 0.5 * 0.5 * 0.5 = 0.125 for the icon. The
    // panel's colour alpha of 0.8 does not carry over to its child.
    EXPECT_FLOAT_EQ(panel.EffectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.125f);
    EXPECT_FLOAT_EQ(below.EffectiveAlpha(), 0.5f);

    EXPECT_EQ(events_.Raycast({20, 20}), &icon.Owner());
    // A group that does not block raycasts lets touches through its whole subtree, so both the
    // icon and the panel are passed over and the sibling behind them is hit.
    inner.SetBlocksRaycasts(false);
    EXPECT_EQ(events_.Raycast({20, 20}), &below.Owner());
    inner.SetEnabled(false); // a disabled group has no effect
    EXPECT_EQ(events_.Raycast({20, 20}), &icon.Owner());
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.25f);
    outer.SetBlocksRaycasts(false);
    EXPECT_EQ(events_.Raycast({20, 20}), nullptr);
}

// The button covers 100 to 300 across and 100 to 200 up, so 150,150 is on it while 600,600 and
// 160,900 are off it. The counter runs through the whole test, so each gesture that must not click
// is checked by the count staying at 1.
TEST_F(EventSystemTest, AClickIsADownAndAnUpOnTheSameElement) {
    int clicks = 0;
    MakeButton("Play", CanvasObject(), {100, 100}, clicks);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released off it: no click.
    source_.Down(0, {150, 150});
    Step();
    source_.Move(0, {600, 600});
    source_.Up(0);
    Step(2);
    EXPECT_EQ(clicks, 1);

    // Pressed off the button, released on it: no click either.
    source_.Down(0, {600, 600});
    Step();
    source_.Up(0, {150, 150});
    Step(2);
    EXPECT_EQ(clicks, 1);

    // A cancelled touch never clicks.
    source_.Down(0, {150, 150});
    Step();
    source_.Cancel(0);
    Step(2);
    EXPECT_EQ(clicks, 1);

    // Wandering off and back before the release still clicks.
    source_.Down(0, {150, 150});
    Step();
    source_.Move(0, {160, 900});
    // This Step lets the event system see the finger off the button before it returns. Without it
    // both moves would be handled together and the excursion might go unnoticed.
    Step();
    source_.Move(0, {150, 160});
    source_.Up(0);
    Step(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, NonInteractableButtonsDoNotClickButStillTakeTheTouch) {
    int clicks = 0;
    int below = 0;
    // Both buttons share one rectangle and the second is on top. The counter of the lower one must
    // stay 0 through all three taps, which shows that a button refusing to click still does not
    // let the touch fall through.
    MakeButton("Below", CanvasObject(), {100, 100}, below);
    Button& button = MakeButton("Button", CanvasObject(), {100, 100}, clicks);
    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);

    button.SetInteractable(true);
    CanvasGroup& group = CanvasObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    // The button's own flag is true again here, so the false answer comes from the group above it.
    EXPECT_FALSE(button.IsInteractable());
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);

    group.SetInteractable(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);
}

TEST_F(EventSystemTest, AnEnabledBlockerSwallowsEveryTouch) {
    int clicks = 0;
    auto& behind = Record(MakeImage("Behind", CanvasObject(), {0, 0}, {1080, 1920}).Owner());
    SceneObject& screen = MakeRect("Screen", CanvasObject(), {0, 0}, {1080, 1920}).Owner();
    MakeButton("Play", screen, {100, 100}, clicks);
    // The full-screen, fully transparent blocker that screens put above their children.
    auto& blocker = CreateObject("Blocker", &screen).UseTransform<Platform::RectTransform>();
    // Anchors on the parent's corners with zero offsets make the blocker exactly as large as
    // Screen. Created after the button, it is the last sibling and so lies above it.
    blocker.SetAnchors({0, 0}, {1, 1});
    blocker.SetOffsetMin({0, 0});
    blocker.SetOffsetMax({0, 0});
    Image& blockImage = blocker.Owner().AddComponent<Image>();
    // A colour with zero alpha does not keep an image from being hit; disabling the image does, as
    // the second tap shows.
    blockImage.SetColor(Color::Clear());

    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(behind.received.empty()); // swallowed, not passed on to what lies behind

    blockImage.SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    blockImage.SetEnabled(true);
    blocker.SetAsFirstSibling(); // below the button now
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
    Tap({900, 900}); // the blocker takes what misses the button
    EXPECT_TRUE(behind.received.empty());
}

TEST_F(EventSystemTest, HandlersGetPositionsAndThePressGoesToTheNearestDownHandler) {
    // The label covers 100 to 200 across and 100 to 150 up and has no handler of its own. A press
    // on it is therefore hit on the label but delivered to the panel, its nearest ancestor that
    // handles a press.
    Image& panel = MakeImage("Panel", CanvasObject(), {0, 0}, {500, 500});
    MakeImage("Label", panel.Owner(), {100, 100}, {100, 50});
    auto& recorder = Record(panel.Owner());

    source_.Down(4, {120, 110});
    Step();
    source_.Move(4, {130, 115});
    Step();
    source_.Up(4, {700, 800}); // released outside: up still reaches the pressed panel
    Step(2);
    EXPECT_EQ(pointerLog_, (Strings{"Panel:down 120,110", "Panel:up 700,800"}));
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(recorder.received.size(), 2u);
    const Platform::PointerEventData& down = recorder.received[0];
    EXPECT_EQ(down.pointerId, 4);
    EXPECT_EQ(down.touchIndex, 0);
    EXPECT_EQ(down.phase, Platform::TouchPhase::Began);
    EXPECT_EQ(down.hit.Get(), panel.Owner().Find("Label"));
    EXPECT_EQ(down.pressed.Get(), &panel.Owner());
    const Platform::PointerEventData& up = recorder.received[1];
    // The press position stays at the point of the down event, although the finger has since moved
    // twice.
    EXPECT_EQ(up.pressPosition, Vector2(120, 110));
    EXPECT_EQ(up.phase, Platform::TouchPhase::Ended);
    EXPECT_EQ(up.hit.Get(), nullptr);

    pointerLog_.clear();
    Tap({300, 300});
    EXPECT_EQ(pointerLog_, (Strings{"Panel:down 300,300", "Panel:up 300,300", "Panel:click 300,300"}));
}

// A button counts as a down handler itself, so the search for one ends there and the panel's
// recorder sees nothing of the tap. A tap beside the button reaches the panel as usual.
TEST_F(EventSystemTest, AButtonKeepsItsPressFromADownHandlerAboveIt) {
    Image& panel = MakeImage("Panel", CanvasObject(), {0, 0}, {800, 800});
    auto& filter = Record(panel.Owner());
    int clicks = 0;
    MakeButton("Play", panel.Owner(), {100, 100}, clicks);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(filter.received.empty());
    Tap({600, 600});
    EXPECT_EQ(pointerLog_, (Strings{"Panel:down 600,600", "Panel:up 600,600", "Panel:click 600,600"}));
}

TEST_F(EventSystemTest, APressEndsEvenWhenItsElementWasHiddenMeanwhile) {
    Image& panel = MakeImage("Panel", CanvasObject(), {0, 0}, {500, 500});
    auto& filter = Record(panel.Owner());
    source_.Down(0, {10, 10});
    Step();
    panel.Owner().SetActive(false); // the screen hides under the finger
    source_.Up(0);
    Step(2);
    // The hidden panel still gets the up that matches its down, so a handler can drop its pressed
    // state, but it gets no click.
    EXPECT_EQ(pointerLog_, (Strings{"Panel:down 10,10", "Panel:up 10,10"}));
    filter.SetEnabled(false);
    panel.Owner().SetActive(true);
    Tap({10, 10}); // a disabled handler gets nothing new
    EXPECT_EQ(pointerLog_.size(), 2u);
}

TEST_F(EventSystemTest, SeveralFingersPressAndClickIndependently) {
    int left = 0;
    int right = 0;
    Button& leftButton = MakeButton("Left", CanvasObject(), {0, 0}, left);
    Button& rightButton = MakeButton("Right", CanvasObject(), {600, 0}, right);
    source_.Down(0, {50, 50});
    Step();
    source_.Down(1, {650, 50});
    Step();
    EXPECT_TRUE(leftButton.IsPressed());
    EXPECT_TRUE(rightButton.IsPressed());
    EXPECT_TRUE(events_.IsPointerOverUi(0));
    EXPECT_TRUE(events_.IsPointerOverUi(1));
    source_.Up(0);
    // One Step after the release the left button has clicked and finger 0 is no longer over the
    // UI, while finger 1 keeps its own press.
    Step();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(leftButton.IsPressed());
    EXPECT_TRUE(rightButton.IsPressed());
    EXPECT_FALSE(events_.IsPointerOverUi(0));
    source_.Up(1);
    Step(2);
    EXPECT_EQ(right, 1);
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsOwnElementDuringAClick) {
    int clicks = 0;
    Button& button = MakeButton("Close", CanvasObject(), {100, 100}, clicks);
    SceneObject& object = button.Owner();
    // Subscribed after the counter, which therefore reaches 1 before the object goes. After the
    // tap, button and object refer to something destroyed, so the last check looks the element up
    // by name from the canvas.
    button.Clicked().Subscribe([&] { GetEngine().DestroyImmediate(object); });
    Record(object); // after the button: its click is skipped once the object is gone
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointerLog_, (Strings{"Close:down 150,150", "Close:up 150,150"}));
    EXPECT_EQ(CanvasObject().Find("Close"), nullptr);
}

TEST_F(EventSystemTest, ACollapsedElementIsNotHit) {
    Image& image = MakeImage("Popping", CanvasObject(), {100, 100}, {200, 200});
    EXPECT_EQ(events_.Raycast({150, 150}), &image.Owner());
    // The layout rectangle still spans 100 to 300, but at scale zero the element covers no area on
    // the screen.
    image.GetTransform().SetLocalScale({0, 0, 0});
    EXPECT_EQ(events_.Raycast({150, 150}), nullptr);
}

// Reads, in its per-frame update, whether a pointer handler on the same object has run.
class PressedFlagReader : public Platform::Component, public Platform::IPointerDownHandler {
public:
    void OnPointerDown(const Platform::PointerEventData&) override {
        pressedAtFrame = GetEngine().GetTime().FrameCount();
    }
    void OnFrame() override {
        // Notes only the first update that sees the press; -1 in either field means not yet. If
        // updates ran before the handlers, the update of the press frame would find pressedAtFrame
        // still at -1 and the two numbers could not match.
        if (pressedAtFrame >= 0 && seenAtFrame < 0) seenAtFrame = GetEngine().GetTime().FrameCount();
    }
    std::int64_t pressedAtFrame = -1;
    std::int64_t seenAtFrame = -1;
};

TEST_F(EventSystemTest, PointerHandlersRunBeforeThePerFrameUpdatesOfTheSameFrame) {
    auto& reader = MakeImage("Filter", CanvasObject(), {0, 0}, {500, 500}).Owner().AddComponent<PressedFlagReader>();
    Step();
    source_.Down(0, {10, 10});
    Step();
    // Without this check the test would also pass if the press never arrived, since both fields
    // would then be -1.
    ASSERT_GE(reader.pressedAtFrame, 0);
    EXPECT_EQ(reader.seenAtFrame, reader.pressedAtFrame);
}

// Builds its own engine instead of using the fixture, so that no input system has been added when
// the event system is.
TEST(EventSystemSetup, NeedsAnInputSystemAddedFirst) {
    Platform::EngineOptions options;
    options.consoleLog = false;
    Platform::Engine engine(options);
    EXPECT_THROW(engine.AddSystem<Platform::EventSystem>(engine), std::logic_error);
}

} // namespace
