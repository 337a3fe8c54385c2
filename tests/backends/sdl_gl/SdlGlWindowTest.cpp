/*
 * Opens real SDL windows with a GL context and checks their size, the errors of a failed opening,
 * the handling of a quit and the screenshot file. There is no shared fixture: each test has its
 * own SdlGlWindow, and most take their options from one helper. The tests of failed openings
 * change environment variables, which a scope object puts back.
 */
#include <epoxy/gl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>
#include <stb_image.h>

#include "DisplayRequirement.h"
#include "GlDriverResidency.h"
#include "TempFolder.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"

namespace {

using Platform::SdlGlWindow;
using Platform::SdlGlWindowOptions;

// The tests count on these numbers: the size checks expect 270 by 480, and the screenshot test
// paints exactly half of the height.
SdlGlWindowOptions SmallWindow() {
    SdlGlWindowOptions options;
    options.width = 270;
    options.height = 480;
    options.vsync = false;
    options.resizable = false;
    return options;
}

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnvironment {
public:
    // The old value is copied because setenv may invalidate what getenv returned. The name is kept
    // only as a pointer, so it must outlive the object, as a string literal does.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was set but empty is set to empty again; only one that did not exist is
    // removed.
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void OpenSmallWindow(SdlGlWindow& window) {
    window.Open(SmallWindow());
    // Called after opening, because creating the GL context is what brings the driver in.
    WindowTests::KeepGlDriverLoaded();
}

class ConsumingSink : public Platform::ISdlEventSink {
public:
    // Returning true consumes the event. Everything but a quit is passed on.
    bool OnSdlEvent(const SDL_Event& event) override { return event.type == SDL_QUIT; }
};

TEST(SdlGlWindowTest, OpensWithTheRequestedDrawableSize) {
    TOSSMARK_REQUIRE_DISPLAY();
    SdlGlWindow window;
    OpenSmallWindow(window);
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.DrawableSize().width, 270);
    EXPECT_EQ(window.DrawableSize().height, 480);
    // Opening twice is a mistake of the caller and so a logic_error, while the failed openings
    // below are runtime_errors.
    EXPECT_THROW(window.Open(SmallWindow()), std::logic_error);
}

TEST(SdlGlWindowTest, WithoutADisplayOpeningFailsAndPointsToHeadless) {
    // With all three gone, SDL finds neither an X11 nor a Wayland display, nor a driver chosen
    // from outside.
    ScopedEnvironment display("DISPLAY", std::nullopt);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnvironment driver("SDL_VIDEODRIVER", std::nullopt);
    SdlGlWindow window;
    try {
        window.Open(SmallWindow());
        FAIL() << "opened a window without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("DISPLAY"));
        EXPECT_THAT(e.what(), testing::HasSubstr("--headless"));
    }
    EXPECT_FALSE(window.IsOpen());
}

TEST(SdlGlWindowTest, AFailingDriverIsReportedNotReplaced) {
    // Cleared so that the option below is the only thing that names a driver.
    ScopedEnvironment driver("SDL_VIDEODRIVER", std::nullopt);
    SdlGlWindowOptions options = SmallWindow();
    options.videoDriver = "no-such-driver";
    SdlGlWindow window;
    try {
        window.Open(options);
        FAIL() << "opened a window with a driver that does not exist";
    } catch (const std::runtime_error& e) {
        // The message must name the driver that was asked for. A quiet fallback to another one
        // would have opened a window and reached the FAIL above.
        EXPECT_THAT(e.what(), testing::HasSubstr("no-such-driver"));
        EXPECT_THAT(e.what(), testing::HasSubstr("--headless"));
    }
}

TEST(SdlGlWindowTest, AQuitEndsTheLoopUnlessASinkConsumesIt) {
    TOSSMARK_REQUIRE_DISPLAY();
    SdlGlWindow window;
    OpenSmallWindow(window);
    ConsumingSink sink;
    window.Events().Add(sink);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window.PollEvents());
    window.Events().Remove(sink);
    // SDL_PushEvent copies the event, so the same one can be sent again, this time with no sink to
    // take it.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PollEvents());
    EXPECT_FALSE(window.PollEvents()) << "a quit is not forgotten";
}

TEST(SdlGlWindowTest, AScreenshotIsAPngOfTheFrameRightSideUp) {
    TOSSMARK_REQUIRE_DISPLAY();
    SdlGlWindow window;
    OpenSmallWindow(window);
    // The lower half red, the upper half blue, drawn with the framebuffer's own clears.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so this box from 0 to 240 is the lower half of the 480.
    glScissor(0, 0, 270, 240);
    glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    TestSupport::TempFolder folder;
    const auto path = folder.Path() / "shot.png";
    window.SaveScreenshot(path);
    int width = 0, height = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, which is why the lookup below steps four bytes
    // per pixel.
    unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
    // Rows are counted from the top here: (10, 470) starts at byte (470 * 270 + 10) * 4 = 507640,
    // in the red half.
    const auto at = [&](int x, int y) { return pixels + (y * width + x) * 4; };
    // The file's first row is the top of the picture; alpha is opaque whatever was cleared.
    EXPECT_EQ(at(10, 10)[0], 0);
    EXPECT_EQ(at(10, 10)[2], 255);
    EXPECT_EQ(at(10, 10)[3], 255);
    EXPECT_EQ(at(10, 470)[0], 255);
    EXPECT_EQ(at(10, 470)[2], 0);
    EXPECT_EQ(at(10, 470)[3], 255);
    stbi_image_free(pixels);

    // A folder that does not exist is reported by an exception and not created.
    EXPECT_THROW(window.SaveScreenshot(folder.Path() / "missing" / "shot.png"), std::runtime_error);
}

} // namespace
