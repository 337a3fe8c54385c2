#pragma once

#include <filesystem>
#include <string>

#include "platform/events/Event.h"

namespace Platform {

// What the running application is and where it keeps its files, and the pause and quit
// notifications that the backend raises (focus lost, minimised, window closed).
class Application {
public:
    Application(std::filesystem::path userDataFolder, std::filesystem::path dataFolder);

    // The version of the build, from the project's version in CMake.
    static const char* Version();

    // Where the game writes: the key-value store, logs of analytics. Created on first use.
    const std::filesystem::path& UserDataFolder() const;
    // Where the game's read-only data lives: scenes, templates, settings, bundles.
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    // $XDG_DATA_HOME/tossmark, or ~/.local/share/tossmark, or ./tossmark-data without a home.
    static std::filesystem::path DefaultUserDataFolder();

    bool IsPaused() const { return paused_; }
    bool IsQuitting() const { return quitting_; }

    // Raised with true when the application loses focus or is minimised, false when it comes back.
    Event<bool>& Paused() { return pausedEvent_; }
    // Raised once, when the application is about to end.
    Event<>& Quitting() { return quittingEvent_; }

    // Game code asks the backend to end the run.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    friend class Engine;
    void SetPaused(bool paused);
    void SetQuitting();

    mutable std::filesystem::path userDataFolder_;
    std::filesystem::path dataFolder_;
    mutable bool userDataFolderMade_ = false;
    bool paused_ = false;
    bool quitting_ = false;
    bool quitRequested_ = false;
    Event<bool> pausedEvent_;
    Event<> quittingEvent_;
};

} // namespace Platform
