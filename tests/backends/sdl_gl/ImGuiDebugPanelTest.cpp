/*
 * Pushes made-up SDL events at a debug panel drawn over a real GL window, and checks what it
 * draws, what it writes back and which input it keeps from the game. Open binds the options to
 * fields of the fixture, so a test sees a click or typed value as a changed number. Events wait in
 * the window's queue until Frame dispatches them, steps the engine and draws the overlay. Items
 * are found by name through the rectangles the panel reports, so the panel must have been drawn
 * before a test can aim at one.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <stdexcept>

#include "DisplayRequirement.h"
#include "EngineFixture.h"
#include "SdlTestWindow.h"
#include "SystemAllocationScope.h"
#include "platform/backends/sdl_gl/ImGuiDebugPanel.h"
#include "platform/backends/sdl_gl/SdlEvents.h"
#include "platform/backends/sdl_gl/SdlTouchSource.h"
#include "platform/input/InputSystem.h"
#include "platform/services/DebugOptionsRegistry.h"

namespace {

using Platform::DebugOptionsRegistry;
using Platform::Rect;
using TestSupport::SdlTestWindow;

// All pushed fingers name this one touch device, so the three of the gesture are down on the same
// screen.
constexpr SDL_TouchID kPanelScreen = 3;

// A panel over a real window with a few options, and the game's touch source behind it.
class ImGuiDebugPanelTest : public TestSupport::EngineFixture {
protected:
    // The window comes first because the panel and the touch source are both built on it. The
    // option callbacks capture the fixture and run later, whenever the panel reads or writes a
    // value.
    void Open() {
        window_ = std::make_unique<SdlTestWindow>();
        DebugOptionsRegistry& registry = DebugOptionsRegistry::Of(GetEngine());
        registry.AddDecimal(
            "Speed", "", [this] { return speed_; }, [this](double value) { speed_ = value; });
        registry.AddInteger(
            "Level", "Levels",
            [this] {
                // Counting the reads lets a test tell a value the panel kept from one it fetched
                // again.
                ++levelReads_;
                return level_;
            },
            [this](int value) { level_ = value; });
        registry.AddAction("Skip", "Levels", [this] { ++skips_; });
        // There is a getter but no setter here, so the panel has nothing to write back through.
        registry.AddInteger("Frames", "Stats", [] { return 60; });
        panel_ = std::make_unique<Platform::ImGuiDebugPanel>(GetEngine(), window_->Window(), window_->Context());
        input_ = &GetEngine().AddSystem<Platform::InputSystem>();
        // The panel is added ahead of the touch source, so that it can take a click or a finger
        // before the game's input hears of it.
        sinks_.Add(*panel_);
        sinks_.Add(input_->UseSource<Platform::SdlTouchSource>(window_->Window()));
    }
    // One turn of the window's loop: events, the engine's frame, the overlay, the swap.
    void Frame() {
        // Events go in before the step, so input read after one Frame already reflects what was
        // pushed before it.
        window_->Dispatch(sinks_);
        Step();
        int width = 0;
        int height = 0;
        // The viewport needs pixels, and on a high-density display the drawable can have more of
        // them than the window has units.
        SDL_GL_GetDrawableSize(window_->Window(), &width, &height);
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT);
        panel_->DrawOverlay(width, height);
        SDL_GL_SwapWindow(window_->Window());
    }
    // Leaves the panel open and drawn twice, so that its rectangles can be asked for. A failed
    // ASSERT returns from this helper only and the test body goes on.
    void OpenPanel() {
        window_->PushKey(SDL_KEYDOWN, SDLK_F1);
        window_->PushKey(SDL_KEYUP, SDLK_F1);
        FirstFrameOfThePanel();
        Frame();
        ASSERT_TRUE(panel_->IsOpen());
    }
    // The frame in which the panel is first drawn: the driver builds code for the panel's draw
    // state then and keeps it for the process.
    void FirstFrameOfThePanel() {
        const TestSupport::SystemAllocationScope firstDraw;
        Frame();
    }
    // Throws because an ASSERT cannot be used in a function that returns a value; the exception
    // fails the test with the item's name.
    Rect RectOf(const std::string& name) {
        const std::optional<Rect> rect = panel_->ItemRect(name);
        if (!rect) throw std::logic_error(name + " was not drawn");
        return *rect;
    }
    // The fraction picks how far across the item to aim: with x 100 and width 200, the default 0.5
    // gives 200 and 0.1 gives 120.
    static int X(const Rect& rect, float fraction = 0.5f) { return static_cast<int>(rect.x + rect.width * fraction); }
    static int Y(const Rect& rect) { return static_cast<int>(rect.y + rect.height * 0.5f); }
    // The panel goes while the engine and the GL context it was built on still exist, and the
    // window goes last. If Open never ran, the pointers are null and the resets do nothing.
    void TearDown() override {
        panel_.reset();
        EngineFixture::TearDown();
        window_.reset();
    }

    std::unique_ptr<SdlTestWindow> window_;
    std::unique_ptr<Platform::ImGuiDebugPanel> panel_;
    Platform::InputSystem* input_ = nullptr;
    Platform::SdlEvents sinks_;
    double speed_ = 1.5;
    int level_ = 3;
    int levelReads_ = 0;
    int skips_ = 0;
};

TEST_F(ImGuiDebugPanelTest, F1OpensThePanelWithTheDefaultGroupFirstAndClosesIt) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    Frame();
    EXPECT_FALSE(panel_->IsOpen());
    EXPECT_FALSE(panel_->ItemRect("Skip").has_value());

    OpenPanel();
    EXPECT_TRUE(input_->GetKeyUp(Platform::Key::F1)) << "F1 still reaches the game";
    const Rect speed = RectOf("Speed");
    const Rect level = RectOf("Level");
    const Rect skip = RectOf("Skip");
    // y grows downwards, so less means higher up: Speed has the empty group, Level and Skip follow
    // in the order they were added to Levels, and Frames comes last under Stats.
    EXPECT_LT(speed.y, level.y);
    EXPECT_LT(level.y, skip.y);
    EXPECT_LT(skip.y, RectOf("Frames").y);
    EXPECT_TRUE(panel_->PanelRect().Contains(skip.Center()));
    EXPECT_GE(skip.height, 19.0f) << "buttons are at least Dear ImGui's default height";

    // Only the press is sent, so the panel must close on the key going down, without waiting for
    // its release.
    window_->PushKey(SDL_KEYDOWN, SDLK_F1);
    Frame();
    EXPECT_FALSE(panel_->IsOpen());
    EXPECT_FALSE(panel_->ItemRect("Skip").has_value());
}

TEST_F(ImGuiDebugPanelTest, AClickOnAnActionRunsItAndTheGameDoesNotSeeTheClick) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    OpenPanel();
    const Rect skip = RectOf("Skip");
    window_->PushClick(X(skip), Y(skip));
    Frame();
    EXPECT_EQ(input_->TouchCount(), 0);
    // A button runs on the release, and Dear ImGui can spread a press and release that arrive
    // together over successive frames, so the count is checked after a second one.
    Frame();
    EXPECT_EQ(skips_, 1);

    // Outside the panel the click is the game's, and no action runs.
    const Rect panel = panel_->PanelRect();
    // The height is that of the button and only x differs, 20 to the right of the panel's edge.
    window_->PushClick(static_cast<int>(panel.XMax()) + 20, Y(skip));
    Frame();
    EXPECT_EQ(input_->TouchCount(), 1);
    // These are the same two frames that ran the action above, so a count still at 1 means that
    // this click did not run it.
    Frame();
    EXPECT_EQ(skips_, 1);
}

TEST_F(ImGuiDebugPanelTest, APressHeldWhileThePanelOpensIsNoClickOnIt) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    OpenPanel();
    const Rect skip = RectOf("Skip");
    // The key is queued ahead of the mouse press, so the panel is already closed when the press
    // arrives.
    window_->PushKey(SDL_KEYDOWN, SDLK_F1);
    window_->PushMouseButton(SDL_MOUSEBUTTONDOWN, X(skip), Y(skip));
    Frame();
    ASSERT_FALSE(panel_->IsOpen());
    EXPECT_EQ(input_->TouchCount(), 1) << "with the panel closed the press is the game's";
    window_->PushKey(SDL_KEYDOWN, SDLK_F1);
    Frame();
    Frame();
    // The release lands on the button just as the press did, but the press was made while the
    // panel was closed, so the two must not add up to a click.
    window_->PushMouseButton(SDL_MOUSEBUTTONUP, X(skip), Y(skip));
    Frame();
    Frame();
    EXPECT_EQ(skips_, 0);
    EXPECT_EQ(input_->TouchCount(), 0) << "and so is its release";
}

TEST_F(ImGuiDebugPanelTest, TypingIntoAnIntegerWritesThroughTheSetter) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    OpenPanel();
    const Rect level = RectOf("Level");
    // Aims near the left end, since Dear ImGui's integer fields have their step buttons at the
    // right.
    window_->PushClick(X(level, 0.1f), Y(level));
    // The field must have taken the click and the keyboard focus before the text arrives.
    Frame();
    Frame();
    window_->PushText("42");
    Frame();
    window_->PushKey(SDL_KEYDOWN, SDLK_RETURN);
    window_->PushKey(SDL_KEYUP, SDLK_RETURN);
    Frame();
    Frame();
    // The level started at 3, so 42 also shows that the typed text replaced the old value and did
    // not join it as 342 or 423.
    EXPECT_EQ(level_, 42);
    EXPECT_FALSE(input_->GetKeyUp(Platform::Key::Enter)) << "keys typed into the panel stay in it";
    EXPECT_FALSE(input_->GetKeyDown(Platform::Key::Digit4));
}

TEST_F(ImGuiDebugPanelTest, ValuesAreReadAgainOnlyAfterAChangeIsAnnounced) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    OpenPanel();
    Frame();
    Frame();
    // The panel has been drawn in four frames by now, two of them in OpenPanel, and has read the
    // value once.
    const int readsWhileShown = levelReads_;
    EXPECT_EQ(readsWhileShown, 1);
    // The field is changed behind the setter's back, so the notification is all that tells the
    // panel of it.
    level_ = 8;
    DebugOptionsRegistry::Of(GetEngine()).NotifyChanged("Level");
    Frame();
    Frame();
    EXPECT_EQ(levelReads_, 2);
}

TEST_F(ImGuiDebugPanelTest, ThreeFingersToggleThePanelAndTouchesOnItStayOffTheGame) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    for (SDL_FingerID finger = 1; finger <= 3; ++finger) {
        // SDL gives finger positions as fractions of the window: x is 0.9 and y is 0.2, 0.4 and
        // 0.6.
        window_->PushFinger(SDL_FINGERDOWN, kPanelScreen, finger, 0.9f, 0.2f * static_cast<float>(finger));
    }
    FirstFrameOfThePanel();
    EXPECT_TRUE(panel_->IsOpen());
    EXPECT_EQ(input_->TouchCount(), 3) << "the gesture's touches are the game's too";
    for (SDL_FingerID finger = 1; finger <= 3; ++finger) {
        window_->PushFinger(SDL_FINGERUP, kPanelScreen, finger, 0.9f, 0.2f * static_cast<float>(finger));
    }
    Frame();
    // The second frame lets the touches that ended in the first drop out of the count.
    Frame();
    ASSERT_EQ(input_->TouchCount(), 0);

    // A finger that lands on the panel is the panel's until it lifts, wherever it goes.
    const Rect skip = RectOf("Skip");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_->Window(), &width, &height);
    // Turns the button's centre into the fraction a finger event carries: 100 in a window 400 wide
    // becomes 0.25.
    const float x = skip.Center().x / static_cast<float>(width);
    const float y = skip.Center().y / static_cast<float>(height);
    window_->PushFinger(SDL_FINGERDOWN, kPanelScreen, 10, x, y);
    Frame();
    window_->PushFinger(SDL_FINGERMOTION, kPanelScreen, 10, 0.95f, 0.95f);
    window_->PushFinger(SDL_FINGERUP, kPanelScreen, 10, 0.95f, 0.95f);
    Frame();
    EXPECT_EQ(input_->TouchCount(), 0);

    // A tap on the action runs it: Dear ImGui follows fingers, not just the mouse.
    window_->PushFinger(SDL_FINGERDOWN, kPanelScreen, 11, x, y);
    window_->PushFinger(SDL_FINGERUP, kPanelScreen, 11, x, y);
    Frame();
    Frame();
    // Exactly one run: the tap counted, and finger 10, which left the button before it lifted, did
    // not.
    EXPECT_EQ(skips_, 1);
    EXPECT_EQ(input_->TouchCount(), 0);
}

TEST_F(ImGuiDebugPanelTest, AFailingActionIsLoggedAndThePanelGoesOn) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    // Added after the panel was built but before it is first drawn, and the panel must still show
    // it.
    DebugOptionsRegistry::Of(GetEngine()).AddAction("Break", "", [] { throw std::runtime_error("no level loaded"); });
    OpenPanel();
    const Rect breaking = RectOf("Break");
    window_->PushClick(X(breaking), Y(breaking));
    Frame();
    Frame();
    // Getting here at all means the exception did not leave through Frame. The ASSERT guards the
    // calls to back(), which need at least one entry.
    ASSERT_FALSE(LogEntries().empty());
    EXPECT_EQ(LogEntries().back().level, Platform::LogLevel::Error);
    EXPECT_NE(LogEntries().back().message.find("no level loaded"), std::string::npos);
    EXPECT_TRUE(panel_->IsOpen());
}

} // namespace
