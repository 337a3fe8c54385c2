#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "AppOptions.h"
#include "AutoplayBot.h"
#include "LevelResultRecorder.h"
#include "platform/core/Engine.h"
#include "platform/input/ScreenMetrics.h"

namespace Platform {
class InputSystem;
class ScriptedTouchSource;
class IGlSurface;
} // namespace Platform

namespace Tossmark::App {

// One run of the game: an engine readied for the game (types, physics, build list, debug options,
// input and UI event systems) with the game scene open, the level results recorded and, on
// request, the autoplay bot scripting the touches. The caller chooses the touch source: the
// window's real one, or a scripted one (headless, autoplay).
class GameSession {
public:
    struct Options {
        // Empty: the default user data folder. Checked before the game starts (UserDataFolderCheck).
        std::filesystem::path userDataFolder;
        // The game's read-only data; empty: found from the executable.
        std::filesystem::path dataFolder;
        std::optional<std::uint64_t> seed;
        bool autoplay = false;
        // The autoplay bot's kind of thumb.
        SwipePlayer::Style thumb = SwipePlayer::Style::Skilled;
        // Set: the saved position in the level list is made this level (0 = the first) before the
        // game scene opens, as if the player had got there on a first playthrough.
        std::optional<int> startLevelIndex;
        // Scene loads finish in the frame that starts them, so that a run's frames do not depend on
        // the machine's speed (headless); a window keeps them in the background.
        bool loadsWaitForFiles = true;
        // Log lines on the console until the game switches its log off.
        bool consoleLog = true;
        // The screen of a headless run.
        Platform::ScreenMetrics screen{1080, 1920, 400.0f};
        // The window (or the page's canvas) a run draws into (its engine gets a renderer); null for a
        // headless run.
        Platform::IGlSurface* window = nullptr;
        // Installs the real touch source (a window's); unset, or with autoplay, touches are scripted.
        std::function<void(Platform::InputSystem&)> installTouchSource;

        // The folders, seed and autoplay of a command line (a drawn seed when none was given).
        static Options From(const AppOptions& options, std::uint64_t seed);
    };

    // Opens the game. An unusable user data folder, missing game data or a bad settings or scene
    // file throws, naming the folder or file.
    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Platform::Engine& GetEngine() { return *engine_; }
    // The scripted touch source of a headless run (null when the caller installed another).
    Platform::ScriptedTouchSource* Touches() const { return touches_; }
    const LevelResultRecorder& Results() const { return results_; }
    const AutoplayBot* Bot() const { return bot_.get(); }

    // The bot's turn, one engine frame of `dt` real seconds, then the results' turn.
    void Frame(float dt);
    // Tells the game that the application quits (the store is flushed).
    void Quit();

private:
    static Platform::EngineOptions EngineOptionsFor(const Options& options);

    std::unique_ptr<Platform::Engine> engine_;
    Platform::ScriptedTouchSource* touches_ = nullptr;
    LevelResultRecorder results_;
    std::unique_ptr<AutoplayBot> bot_;
    bool quit_ = false;
};

} // namespace Tossmark::App
