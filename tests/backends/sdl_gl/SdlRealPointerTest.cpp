#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DisplayRequirement.h"
#include "EngineFixture.h"
#include "SdlTestWindow.h"
#include "platform/backends/sdl_gl/SdlEvents.h"
#include "platform/backends/sdl_gl/SdlTouchSource.h"
#include "platform/input/InputSystem.h"

namespace {

using Platform::TouchPhase;
using Platform::Vector2;
using TestSupport::SdlTestWindow;

// The bottom-right quarter of the CI screen (1080x1920), clear of the other window tests' windows
// at the top left, so the real pointer never lands on theirs.
constexpr int kWindowX = 540;
constexpr int kWindowY = 960;

bool RunXdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

class SdlRealPointerTest : public TestSupport::EngineFixture {};

// Real X pointer events, from xdotool through the X server and SDL, with SDL also making touches
// of the mouse (as on a desktop with a touch screen): the game sees one touch 0 for the drag.
TEST_F(SdlRealPointerTest, ARealDragIsOneTouchFromPressToRelease) {
    TOSSMARK_REQUIRE_DISPLAY();
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    // Without a window manager the window takes the focus when the pointer enters, and SDL drops
    // a click that comes within 10 ms of a focus change unless told otherwise.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SdlTestWindow window(kWindowX, kWindowY);
    auto& input = GetEngine().AddSystem<Platform::InputSystem>();
    Platform::SdlEvents sinks;
    sinks.Add(input.UseSource<Platform::SdlTouchSource>(window.Window()));
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window.Window(), &left, &top);
    // Up to 5 s: on a loaded machine the X server and SDL can take a while to pass events on.
    const auto frameUntil = [&](auto condition) {
        for (int attempt = 0; attempt < 1000 && !condition(); ++attempt) {
            window.Dispatch(sinks);
            Step();
            SDL_Delay(5);
        }
        return condition();
    };

    // A press that comes before the X server has mapped the window lands on the root window.
    ASSERT_TRUE(frameUntil([&] { return (SDL_GetWindowFlags(window.Window()) & SDL_WINDOW_SHOWN) != 0; }));
    for (int frame = 0; frame < 20; ++frame) {
        window.Dispatch(sinks);
        Step();
        SDL_Delay(5);
    }
    SDL_GetWindowPosition(window.Window(), &left, &top);
    ASSERT_TRUE(RunXdotool("mousemove --sync " + std::to_string(left + 100) + " " + std::to_string(top + 200) +
                           " mousedown 1"));
    ASSERT_TRUE(frameUntil([&] { return input.TouchCount() > 0; })) << "no touch from the real press";
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100.0f, SdlTestWindow::kHeight - 200.0f));

    ASSERT_TRUE(
        RunXdotool("mousemove --sync " + std::to_string(left + 150) + " " + std::to_string(top + 300) + " mouseup 1"));
    ASSERT_TRUE(frameUntil([&] { return input.TouchCount() == 1 && input.GetTouch(0).phase == TouchPhase::Ended; }))
        << "no end from the real release";
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(150.0f, SdlTestWindow::kHeight - 300.0f));
}

} // namespace
