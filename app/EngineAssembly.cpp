/*
 * Adds the game's systems to an engine, with the windowed set built on the headless one so that
 * both share the same base.
 */
#include "EngineAssembly.h"

#include "NoticeBanner.h"

#include "_Game/Scripts/Game/GameStartup.h"
#include "library/systems/LibrarySystems.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/systems/PlatformSystems.h"

namespace Tossmark::App {

Platform::InputSystem& EngineAssembly::Headless(Platform::Engine& engine, const Platform::ScreenMetrics& screen) {
    // Input goes in ahead of the other systems, and the reference is kept to be returned at the
    // end.
    Platform::InputSystem& input = Platform::PlatformSystems::AddInput(engine, screen);
    Platform::PlatformSystems::AddTo(engine);
    Vornkit::Assembly::LibrarySystems::AddTo(engine);
    GameStartup::AddSystems(engine);
    return input;
}

Platform::InputSystem& EngineAssembly::Window(Platform::Engine& engine, const Platform::ScreenMetrics& screen,
                                              Platform::IGlSurface& surface) {
    // A system added to Headless therefore reaches windowed runs too, ahead of the renderer and
    // banner.
    Platform::InputSystem& input = Headless(engine, screen);
    engine.AddSystem<Platform::GlRenderer>(engine, surface);
    engine.AddSystem<NoticeBanner>(engine);
    return input;
}

} // namespace Tossmark::App
