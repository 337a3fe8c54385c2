#pragma once

#include <filesystem>
#include <vector>

#include "platform/backends/sdl_gl/FramePacer.h"
#include "platform/backends/sdl_gl/IGlSurface.h"
#include "platform/backends/sdl_gl/ISdlOverlay.h"
#include "platform/backends/sdl_gl/Screenshot.h"
#include "platform/backends/sdl_gl/SdlEvents.h"
#include "platform/backends/sdl_gl/SdlGlWindowOptions.h"
#include "platform/input/ScreenMetrics.h"

struct SDL_Window;

namespace Platform {

// The desktop window: an SDL2 window with an OpenGL 3.3 core (or ES 3.0) context, current on the
// thread that opened it. A main loop:
//
//   SdlGlWindow window;
//   window.Open({});
//   engine.AddSystem<GlRenderer>(engine, window);
//   float dt = 1.0f / 60.0f;
//   while (window.PollEvents()) {
//       engine.Frame(dt);
//       window.Present();
//       dt = window.Pace(engine.GetTime().TargetFrameRate());
//   }
class SdlGlWindow final : public IGlSurface {
public:
    SdlGlWindow() = default;
    ~SdlGlWindow() override;
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    // Opens the window and makes its context current. std::runtime_error when there is no display
    // or SDL, the window or the context fails (the message names the cause and that `--headless`
    // runs without a window); std::logic_error when already open.
    void Open(const SdlGlWindowOptions& options);
    bool IsOpen() const { return window_ != nullptr; }
    // The SDL window and its GL context (null when not open), for the backends that drive SDL and
    // GL themselves (the debug panel).
    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }
    // Whether the context is OpenGL ES (shaders get the ES version line).
    bool IsOpenGlEs() const override { return openGlEs_; }
    // Whether swaps wait for the display's refresh.
    bool HasVsync() const { return vsync_; }

    // The sinks that see every polled event, in order.
    SdlEvents& Events() { return events_; }
    // Hands every pending SDL event to the sinks. False once the window was asked to close (an
    // SDL_QUIT that no sink consumed); it stays false.
    bool PollEvents();
    bool QuitRequested() const { return quitRequested_; }

    // Overlays are drawn in the order added, over the frame, by Present. An overlay must be
    // removed before it is destroyed.
    void AddOverlay(ISdlOverlay& overlay);
    void RemoveOverlay(ISdlOverlay& overlay);

    // Draws the overlays over the frame now (a screenshot with them), once per frame.
    void DrawOverlays();
    // Draws the overlays (unless DrawOverlays already has) and shows the frame.
    void Present();
    // Sleeps until the next frame is due at the target frame rate (not when vsync already holds
    // the loop to the display and no rate is set) and returns the real seconds since the previous
    // call; see FramePacer.
    float Pace(int targetFrameRate);

    // The size of the framebuffer in pixels (0 x 0 when not open).
    ScreenMetrics DrawableSize() const override;

    // The picture drawn since the last Present (before the overlays); call it between rendering
    // and Present. std::logic_error when not open.
    Screenshot ReadPixels() const;
    // ReadPixels written as a PNG; std::runtime_error naming the file when it cannot be written.
    void SaveScreenshot(const std::filesystem::path& path) const;

private:
    void Close();
    bool overlaysDrawn_ = false;
    // Opens the window and its context with that many samples per pixel (0: none), replacing a
    // window of an earlier try; false when either could not be made.
    bool CreateWindowAndContext(const SdlGlWindowOptions& options, int multisamples);
    // Whether the current context draws on the CPU.
    static bool IsSoftwareRenderer();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool openGlEs_ = false;
    bool vsync_ = false;
    bool quitRequested_ = false;
    SdlEvents events_;
    std::vector<ISdlOverlay*> overlays_;
    FramePacer pacer_;
};

} // namespace Platform
