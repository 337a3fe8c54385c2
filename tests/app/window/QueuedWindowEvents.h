#pragma once

#include <functional>

#include <SDL2/SDL.h>

#include "platform/backends/sdl_gl/SdlGlWindow.h"

namespace AppTests {

// Marks the window events a test pushes itself (in `data1`), so that they are told apart from the
// X server's own focus changes.
constexpr Sint32 kPushedWindowEvent = 0x7A11;

// Hands every queued SDL event to the window's sinks, except the X server's own focus changes:
// parallel tests' windows share one desktop without a window manager, so focus moves among them at
// random.
inline void DispatchQueuedWindowEvents(Platform::SdlGlWindow& window) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const bool foreignFocus = event.type == SDL_WINDOWEVENT && event.window.data1 != kPushedWindowEvent;
        if (!foreignFocus) window.Events().Dispatch(event);
    }
}

// Runs `frame` until `done` holds, at most `frames` times; whether `done` came to hold.
inline bool RunFramesUntil(const std::function<void()>& frame, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

} // namespace AppTests
