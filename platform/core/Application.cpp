/*
 * Settles where user data is written, creates that folder on first request, and passes on pause
 * and quit changes as events.
 */
#include "platform/core/Application.h"

#include <cstdlib>

namespace Platform {

Application::Application(std::filesystem::path userDataFolder, std::filesystem::path dataFolder)
    : userDataFolder_(userDataFolder.empty() ? DefaultUserDataFolder() : std::move(userDataFolder)),
      dataFolder_(std::move(dataFolder)) {}

const char* Application::Version() { return TOSSMARK_VERSION; }

const std::filesystem::path& Application::UserDataFolder() const {
    if (!userDataFolderMade_) {
        std::error_code error;
        // Failure goes into `error` instead of being thrown, and the flag is set either way, so
        // creation is attempted once.
        std::filesystem::create_directories(userDataFolder_, error);
        userDataFolderMade_ = true;
    }
    return userDataFolder_;
}

std::filesystem::path Application::DefaultUserDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "tossmark";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "tossmark";
    }
    return std::filesystem::current_path() / "tossmark-data";
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // The state changes before the event is raised, so handlers reading IsPaused see the new value
    // and a repeated call from one returns at once.
    paused_ = paused;
    pausedEvent_.Raise(paused);
}

void Application::SetQuitting() {
    if (quitting_) return;
    quitting_ = true;
    quittingEvent_.Raise();
}

} // namespace Platform
