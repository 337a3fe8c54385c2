#pragma once

#include <string_view>

#include <SDL2/SDL.h>

#include "platform/backends/sdl_gl/SdlEvents.h"

namespace TestSupport {

// A small real window with an OpenGL 3.3 core context (ES 3.0 in a GLES build) on the X display (Xvfb in CI), and SDL
// events made the way the platform would send them. Needs a DISPLAY: open it after
// TOSSMARK_REQUIRE_DISPLAY().
class SdlTestWindow {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // At (x, y) of the X screen. Throws std::runtime_error with SDL's message when the window or
    // context cannot be made.
    explicit SdlTestWindow(int x = 0, int y = 0);
    ~SdlTestWindow();
    SdlTestWindow(const SdlTestWindow&) = delete;
    SdlTestWindow& operator=(const SdlTestWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_GLContext Context() const { return context_; }
    Uint32 Id() const { return SDL_GetWindowID(window_); }

    // Takes everything the X server has sent so far (map, expose, focus) off the queue unseen.
    void DrainQueue() const;
    // Hands every queued event to `sinks`, in order, except the X server's own focus changes: the
    // parallel tests' windows share one desktop without a window manager, so focus moves among
    // them at random. Focus events pushed with PushWindowEvent are handed on.
    void Dispatch(const Platform::SdlEvents& sinks) const;
    // Dispatches queued events for up to `milliseconds` or until `done()` holds; whether it did.
    template <typename Condition>
    bool DispatchUntil(const Platform::SdlEvents& sinks, Condition done, int milliseconds = 2000) const {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
        while (!done()) {
            if (SDL_GetTicks64() > end) return false;
            Dispatch(sinks);
            SDL_Delay(5);
        }
        return true;
    }

    // Pushes one event onto SDL's queue, addressed to this window.
    void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) const;
    void PushMouseMotion(int x, int y, Uint32 which = 0, bool leftHeld = true) const;
    void PushFinger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) const;
    void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) const;
    void PushText(std::string_view text) const;
    void PushWindowEvent(Uint8 windowEvent) const;
    void PushQuit() const;

    // A left click (down and up) at window point (x, y).
    void PushClick(int x, int y) const {
        PushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    }

private:
    static void Push(SDL_Event& event);
    void WarmUpDriver() const;
    static bool IsForeignFocusChange(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace TestSupport
