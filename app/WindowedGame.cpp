#include "WindowedGame.h"

#include "RunSeed.h"

#include <cstdio>

#include <SDL2/SDL.h>

#include "platform/backends/sdl_gl/ImGuiDebugPanel.h"
#include "platform/backends/sdl_gl/SdlApplicationEvents.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/backends/sdl_gl/SdlHapticsBackend.h"
#include "platform/backends/sdl_gl/SdlTouchSource.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Haptics.h"

namespace Tossmark::App {

WindowedGame::WindowedGame(const AppOptions& options, Platform::SdlGlWindow& window) : window_(window) {
    const RunSeed seed = RunSeed::Choose(options);
    // On the console, where the log's lines go: the game switches its own log off as it starts.
    if (seed.drawn) std::fprintf(stderr, "tossmark: %s\n", seed.Note().c_str());
    GameSession::Options session = GameSession::Options::From(options, seed.value);
    session.loadsWaitForFiles = false;
    session.window = &window_;
    session.installTouchSource = [this](Platform::InputSystem& input) {
        touches_ = &input.UseSource<Platform::SdlTouchSource>(window_.Handle());
    };
    game_ = std::make_unique<GameSession>(session);
    Platform::Engine& engine = game_->GetEngine();
    Platform::Haptics::Of(engine).UseBackend<Platform::SdlHapticsBackend>(engine.GetLog());
    panel_ = std::make_unique<Platform::ImGuiDebugPanel>(engine, window_.Handle(), window_.GlContext());
    lifecycle_ = std::make_unique<Platform::SdlApplicationEvents>(engine, SDL_GetWindowID(window_.Handle()));
    window_.Events().Add(*panel_);
    window_.Events().Add(*lifecycle_);
    if (touches_ != nullptr) window_.Events().Add(*touches_);
    window_.AddOverlay(*panel_);
}

WindowedGame::~WindowedGame() {
    window_.RemoveOverlay(*panel_);
    if (touches_ != nullptr) window_.Events().Remove(*touches_);
    window_.Events().Remove(*lifecycle_);
    window_.Events().Remove(*panel_);
    game_->Quit();
    panel_.reset();
    lifecycle_.reset();
    game_.reset();
}

} // namespace Tossmark::App
