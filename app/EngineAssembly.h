#pragma once

#include "platform/input/ScreenMetrics.h"

namespace Platform {
class Engine;
class InputSystem;
class IGlSurface;
} // namespace Platform

namespace Tossmark::App {

// The systems of each kind of run of the game, made in one place with what they depend on, in the
// order each phase of the frame calls them:
//   headless: the input and UI events (Platform::PlatformSystems::AddInput), the platform's
//             systems (AddTo), the library's, the game's;
//   window:   the same, then the GL renderer drawing into the window (or the page's canvas) and
//             the notice banner
//             (last in the input phase).
// Tests assemble their engines from the same lists (tests/support/EngineFixture).
class EngineAssembly {
public:
    // Returns the input system, for the run to choose its touch source.
    static Platform::InputSystem& Headless(Platform::Engine& engine, const Platform::ScreenMetrics& screen);
    static Platform::InputSystem& Window(Platform::Engine& engine, const Platform::ScreenMetrics& screen,
                                         Platform::IGlSurface& surface);
};

} // namespace Tossmark::App
