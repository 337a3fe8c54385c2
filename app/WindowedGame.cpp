/*
 * Joins a game session to an open window. The constructor makes the session first, then the
 * backends, panel and lifecycle events that need its engine, and last registers them with the
 * window. The destructor takes them off the window again before destroying them, since the window
 * lives on, for instance for the editor.
 */
#include "WindowedGame.h"

#include "RunSeed.h"

#include <cstdio>

#include <SDL2/SDL.h>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "platform/audio/Audio.h"
#include "platform/backends/sdl_gl/ImGuiDebugPanel.h"
#include "platform/backends/sdl_gl/SdlApplicationEvents.h"
#include "platform/backends/sdl_gl/SdlAudioBackend.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/backends/sdl_gl/SdlHapticsBackend.h"
#include "platform/backends/sdl_gl/SdlTouchSource.h"
#include "platform/core/Application.h"
#include "platform/core/DataPath.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/services/DebugOptionsRegistry.h"
#include "platform/services/Haptics.h"

namespace Tossmark::App {

WindowedGame::WindowedGame(const AppOptions& options, Platform::SdlGlWindow& window) : window_(window) {
    const RunSeed seed = RunSeed::Choose(options);
    // On the console, where the log's lines go: the game switches its own log off as it starts.
    if (seed.drawn) std::fprintf(stderr, "tossmark: %s\n", seed.Note().c_str());
    GameSession::Options session = GameSession::Options::From(options, seed.value);
    session.loadsWaitForFiles = false;
    session.window = &window_;
    // Fills touches_ only if the session calls it; otherwise the pointer stays null, which the
    // registration below and the destructor both check.
    session.installTouchSource = [this](Platform::InputSystem& input) {
        touches_ = &input.UseSource<Platform::SdlTouchSource>(window_.Handle());
    };
    game_ = std::make_unique<GameSession>(session);
    Platform::Engine& engine = game_->GetEngine();
    Platform::Haptics::Of(engine).UseBackend<Platform::SdlHapticsBackend>(engine.GetLog());
    Platform::Audio::Of(engine).UseBackend<Platform::SdlAudioBackend>(engine.GetLog());
    panel_ = std::make_unique<Platform::ImGuiDebugPanel>(engine, window_.Handle(), window_.GlContext());
    lifecycle_ = std::make_unique<Platform::SdlApplicationEvents>(engine, SDL_GetWindowID(window_.Handle()));
    window_.Events().Add(*panel_);
    window_.Events().Add(*lifecycle_);
    if (touches_ != nullptr) window_.Events().Add(*touches_);
    window_.AddOverlay(*panel_);
    // Only sets a flag, which the frame loop reads after presenting the picture, so the session is
    // not torn down from inside its own callback.
    Platform::DebugOptionsRegistry::Of(engine).AddAction("EditLevel", "Editor", [this] { editRequested_ = true; });
}

// Goes from the running controller to its level, takes the name of that level's scene and returns
// the first build list path with the same scene name. Without a controller, a level or a match the
// path is empty.
std::filesystem::path WindowedGame::LoadedLevelFile() const {
    Platform::Engine& engine = game_->GetEngine();
    auto& scenes = Platform::SceneManager::Of(engine);
    const GameController* controller = scenes.FindComponent<GameController>();
    const LevelController* level = controller == nullptr ? nullptr : controller->Level();
    if (level == nullptr) return {};
    const std::string& name = level->Owner().GetScene().Name();
    for (const std::string& path : scenes.BuildList()) {
        if (Platform::SceneManager::SceneNameOf(path) == name)
            return Platform::DataPath::Resolve(engine.GetApplication().DataFolder(), path);
    }
    return {};
}

WindowedGame::~WindowedGame() {
    window_.RemoveOverlay(*panel_);
    if (touches_ != nullptr) window_.Events().Remove(*touches_);
    window_.Events().Remove(*lifecycle_);
    window_.Events().Remove(*panel_);
    // The frame loop has already called Quit on its normal way out; this call also covers leaving
    // through an exception.
    game_->Quit();
    // The panel and the lifecycle events were built on the engine, so both go before the session.
    panel_.reset();
    lifecycle_.reset();
    game_.reset();
}

} // namespace Tossmark::App
