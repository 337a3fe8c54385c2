#pragma once

#include <memory>

#include "AppOptions.h"
#include "GameSession.h"

namespace Platform {
class ImGuiDebugPanel;
class SdlApplicationEvents;
class SdlGlWindow;
class SdlTouchSource;
} // namespace Platform

namespace Tossmark::App {

// A game session in an open window: the renderer, the window's touches and mouse (or the bot's
// script with --autoplay), the debug panel, controller rumble, and pause and quit from the
// window's life. Set up in the order it is torn down in reverse: the sinks and the overlay leave
// the window before the panel and the engine go. The window must outlive it.
class WindowedGame {
public:
    WindowedGame(const AppOptions& options, Platform::SdlGlWindow& window);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    GameSession& Game() { return *game_; }
    Platform::ImGuiDebugPanel& Panel() { return *panel_; }

    // The debug panel's "Edit level" was pressed: the window's run hands over to the editor.
    bool EditRequested() const { return editRequested_; }
    // The file of the level loaded now (empty when none is).
    std::filesystem::path LoadedLevelFile() const;

private:
    Platform::SdlGlWindow& window_;
    Platform::SdlTouchSource* touches_ = nullptr;
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<Platform::ImGuiDebugPanel> panel_;
    std::unique_ptr<Platform::SdlApplicationEvents> lifecycle_;
    bool editRequested_ = false;
};

} // namespace Tossmark::App
