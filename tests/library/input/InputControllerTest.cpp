#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "InputTestSupport.h"
#include "library/input/InputFilterController.h"
#include "platform/ui/Button.h"

namespace {

using Platform::Vector2;
using Vornkit::Assembly::Input::IInputController;
using Vornkit::Assembly::Input::InputController;
using Vornkit::Assembly::Input::InputFilterController;
using Strings = std::vector<std::string>;

// Records the controller's events, in order, as "Touch(true)", "TouchStart"...; TouchStart also
// notes the touch position read inside the handler, as the throw state does.
class InputControllerTest : public InputTest::InputFixture {
protected:
    IInputController& Build(std::function<void(Platform::DiContainer&)> more = {}) {
        BuildContext(std::move(more));
        IInputController& input = *context_->Container()->ResolveRef<IInputController>();
        input.Touch().Subscribe([this](bool down) { log_.push_back(fmt::format("Touch({})", down)); });
        input.TouchStart().Subscribe([this, &input] {
            const Vector2 at = input.GetTouchPosition();
            log_.push_back(fmt::format("TouchStart {},{}", at.x, at.y));
        });
        input.TouchEnd().Subscribe([this] { log_.push_back("TouchEnd"); });
        Step();
        return input;
    }

    // One frame; returns what it raised.
    Strings Frame() {
        log_.clear();
        Step();
        return log_;
    }

    Strings log_;
};

TEST_F(InputControllerTest, TheInterfaceResolvesToTheControllerMadeUnderDefaultControllers) {
    BuildContext();
    InputController& controller = Controller();
    EXPECT_EQ(controller.Owner().Parent()->Name(), "Default Controllers");
    EXPECT_EQ(context_->Container()->ResolveRef<IInputController>().Get(), static_cast<IInputController*>(&controller));
}

TEST_F(InputControllerTest, OneFingerDownMovedAndLifted) {
    IInputController& input = Build();

    source_.Down(0, {100, 200});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "TouchStart 100,200"}));
    EXPECT_TRUE(input.IsTouching());
    EXPECT_EQ(input.FrameDelta(), Vector2(0, 0));

    source_.Move(0, {140, 180});
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_FLOAT_EQ(input.FrameDelta().x, 0.1f); // 40 pixels at 400 pixels per inch
    EXPECT_FLOAT_EQ(input.FrameDelta().y, -0.05f);
    EXPECT_EQ(Controller().LastTouchPosition(), Vector2(140, 180));

    // Standing still: no movement this frame.
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_EQ(input.FrameDelta(), Vector2(0, 0));

    source_.Move(0, {180, 180});
    Frame();
    ASSERT_FLOAT_EQ(input.FrameDelta().x, 0.1f);

    // The lifted touch is still listed in the frame it ends; it is gone the frame after.
    source_.Up(0);
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_TRUE(input.IsTouching());
    EXPECT_EQ(Frame(), (Strings{"Touch(false)", "TouchEnd"}));
    EXPECT_FALSE(input.IsTouching());
    EXPECT_EQ(input.FrameDelta(), Vector2(0, 0));
    EXPECT_EQ(Frame(), Strings{});
}

TEST_F(InputControllerTest, EveryFingerStartsButOnlyTheLastLiftEnds) {
    IInputController& input = Build();

    source_.Down(0, {100, 100});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "TouchStart 100,100"}));
    source_.Down(1, {500, 500});
    // GetTouchPosition is the first touch of the list, whichever finger went down.
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "TouchStart 100,100"}));

    // Lifting one of two fingers raises nothing.
    source_.Up(1);
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_TRUE(input.IsTouching());

    // Two fingers lifted in the same frame: one end per released index.
    source_.Down(1, {500, 500});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "TouchStart 100,100"}));
    source_.Up(0);
    source_.Up(1);
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_EQ(Frame(), (Strings{"Touch(false)", "TouchEnd", "Touch(false)", "TouchEnd"}));
    EXPECT_FALSE(input.IsTouching());
}

TEST_F(InputControllerTest, WhenTouchZeroLiftsTheNextFingerTakesItsPlaceWithoutANewStart) {
    IInputController& input = Build();
    source_.Down(0, {100, 100});
    source_.Down(1, {300, 500});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "TouchStart 100,100", "Touch(true)", "TouchStart 100,100"}));

    source_.Up(0);
    EXPECT_EQ(Frame(), Strings{});
    // The remaining finger is index 0 now: index 1 is released silently, and the delta spans the
    // distance from the lifted finger to the remaining one.
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_TRUE(input.IsTouching());
    EXPECT_FLOAT_EQ(input.FrameDelta().x, 0.5f);
    EXPECT_FLOAT_EQ(input.FrameDelta().y, 1.0f);
    EXPECT_EQ(input.GetTouchPosition(), Vector2(300, 500));

    source_.Up(1);
    Frame();
    EXPECT_EQ(Frame(), (Strings{"Touch(false)", "TouchEnd"}));
}

TEST_F(InputControllerTest, WithFiltersOnlyTouchesOnAPressedFilterCount) {
    Platform::Image& panel = MakeImage("Touch Panel", CanvasObject(), {0, 400}, {1080, 1520});
    InputFilterController& filter = panel.Owner().AddComponent<InputFilterController>();
    int clicks = 0;
    Platform::Image& buttonImage = MakeImage("Play", CanvasObject(), {100, 100}, {300, 200});
    buttonImage.Owner().AddComponent<Platform::Button>().Clicked().Subscribe([&clicks] { ++clicks; });
    IInputController& input = Build(
        [&filter](Platform::DiContainer& container) { container.Bind<InputFilterController>().FromInstance(filter); });

    // A touch that begins on the button: the UI takes it, and the input controller ignores it.
    source_.Down(0, {200, 200});
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_FALSE(input.IsTouching());
    source_.Move(0, {250, 200});
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_EQ(input.FrameDelta(), Vector2(0, 0));
    source_.Up(0);
    Frame();
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_EQ(clicks, 1);

    // A touch on the panel counts; its pointer-up comes in the frame the finger lifts, which is
    // where the touch stops counting and ends.
    source_.Down(0, {500, 1000});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "TouchStart 500,1000"}));
    EXPECT_TRUE(filter.IsTouching());
    source_.Move(0, {540, 1000});
    Frame();
    EXPECT_FLOAT_EQ(input.FrameDelta().x, 0.1f);
    source_.Up(0);
    EXPECT_EQ(Frame(), (Strings{"Touch(false)", "TouchEnd"}));
    EXPECT_FALSE(input.IsTouching());
    EXPECT_EQ(Frame(), Strings{});
}

TEST_F(InputControllerTest, TouchesStopCountingWhileDownWhenTheFilterIsReleased) {
    Platform::Image& panel = MakeImage("Touch Panel", CanvasObject(), {0, 0}, {1080, 1920});
    InputFilterController& filter = panel.Owner().AddComponent<InputFilterController>();
    IInputController& input = Build(
        [&filter](Platform::DiContainer& container) { container.Bind<InputFilterController>().FromInstance(filter); });
    source_.Down(0, {500, 500});
    Frame();
    source_.Move(0, {580, 500});
    Frame();
    ASSERT_FLOAT_EQ(input.FrameDelta().x, 0.2f);

    // The pressed panel goes away while the finger stays down: the touch stops counting and ends,
    // and further fingers do not count either while the only filter is gone.
    GetEngine().DestroyImmediate(panel.Owner());
    source_.Move(0, {600, 500});
    EXPECT_EQ(Frame(), (Strings{"Touch(false)", "TouchEnd"}));
    EXPECT_FALSE(input.IsTouching());
    EXPECT_EQ(input.FrameDelta(), Vector2(0, 0));
    source_.Down(1, {100, 100});
    EXPECT_EQ(Frame(), Strings{});
}

TEST_F(InputControllerTest, OnSingleTouchPromiseResolvesAtOnceWhileTouchingElseBeforeTheNextStart) {
    IInputController& input = Build();
    auto pending = input.OnSingleTouch();
    pending.Then([this] { log_.push_back("single"); });
    EXPECT_TRUE(pending.IsPending());
    Frame();
    EXPECT_TRUE(pending.IsPending());

    source_.Down(0, {10, 10});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "single", "TouchStart 10,10"}));
    EXPECT_TRUE(pending.IsResolved());
    EXPECT_TRUE(input.OnSingleTouch().IsResolved());
}

TEST_F(InputControllerTest, ACallbackQueuedWhileTouchingRunsAtTheEndOfTheNextUpdate) {
    IInputController& input = Build();
    source_.Down(0, {10, 10});
    Frame();
    log_.clear();
    input.OnSingleTouch([this] {
        log_.push_back("first");
        // Queued while the queue runs: called in the same run.
        Controller().OnSingleTouch([this] { log_.push_back("queued by first"); });
    });
    EXPECT_TRUE(log_.empty());

    // The next frame starts a second finger: its start runs the queue before TouchStart.
    source_.Down(1, {20, 20});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "first", "TouchStart 10,10", "queued by first"}));

    input.OnSingleTouch([this] { log_.push_back("second"); });
    EXPECT_EQ(Frame(), Strings{"second"});
    EXPECT_EQ(Frame(), Strings{});

    // Without a counting touch the queue waits.
    source_.Up(0);
    source_.Up(1);
    Frame();
    Frame();
    input.OnSingleTouch([this] { log_.push_back("third"); });
    EXPECT_EQ(Frame(), Strings{});
    source_.Down(0, {10, 10});
    EXPECT_EQ(Frame(), (Strings{"Touch(true)", "third", "TouchStart 10,10"}));
}

TEST_F(InputControllerTest, AControllerWithoutAContainerCountsEveryTouch) {
    InputController& controller = CreateObject("Input").AddComponent<InputController>();
    Step();
    int starts = 0;
    controller.TouchStart().Subscribe([&starts] { ++starts; });
    source_.Down(0, {10, 10});
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(controller.IsTouching());
}

TEST_F(InputControllerTest, AnEmptySingleTouchCallbackIsRefusedInEveryBuild) {
    IInputController& input = Build();
    EXPECT_THROW(input.OnSingleTouch(std::function<void()>{}), std::invalid_argument);
    EXPECT_TRUE(Frame().empty()) << "nothing was queued";
}

} // namespace
