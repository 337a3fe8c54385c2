/*
 * Plays haptic pulses as rumbles of a game controller. Play looks the pulse type up in a fixed
 * table, gets an attached controller through EnsureController and rumbles it; a pulse that cannot
 * be played goes to the log in debug builds. The opened controller is kept from one pulse to the
 * next and replaced once it is detached.
 */
#include "platform/backends/sdl_gl/SdlHapticsBackend.h"

#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Log.h"

namespace Platform {

SdlHapticsBackend::SdlHapticsBackend(Log& log) : log_(log) {
    // A failed start does not throw: the flag stays false, EnsureController then refuses, and the
    // destructor leaves the subsystem alone.
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlHapticsBackend::~SdlHapticsBackend() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHapticsBackend::Play(HapticType type) {
    const Rumble rumble = RumbleOf(type);
    // A zero length, as for None, returns before a controller is opened or the pulse is logged as
    // unplayed.
    if (rumble.milliseconds == 0) return;
    if (EnsureController() &&
        SDL_GameControllerRumble(controller_, rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds) == 0) {
        return;
    }
    LogUnplayed(type);
}

SdlHapticsBackend::Rumble SdlHapticsBackend::RumbleOf(HapticType type) {
    // Impacts grow in strength and length; notifications are longer, with the heavy motor for bad news.
    switch (type) {
        case HapticType::Selection:
            return {0, 12000, 15};
        case HapticType::LightImpact:
            return {8000, 20000, 25};
        case HapticType::MediumImpact:
            return {24000, 36000, 40};
        case HapticType::HeavyImpact:
            return {48000, 56000, 60};
        case HapticType::Success:
            return {12000, 40000, 80};
        case HapticType::Warning:
            return {32000, 32000, 110};
        case HapticType::Failure:
            return {56000, 24000, 150};
        case HapticType::None:
            break;
    }
    return {};
}

bool SdlHapticsBackend::EnsureController() {
    if (!subsystemStarted_) return false;
    // An unplugged controller leaves a non-null handle, so attachment is asked for on every pulse;
    // a stale handle is closed below before another is opened.
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return true;
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) == SDL_TRUE) {
            controller_ = SDL_GameControllerOpen(index);
            if (controller_ != nullptr) return true;
        }
    }
    return false;
}

void SdlHapticsBackend::LogUnplayed([[maybe_unused]] HapticType type) {
#ifndef NDEBUG
    log_.Info("Haptic pulse " + std::string(HapticTypeName(type)) + " (no controller to rumble)");
#endif
}

} // namespace Platform
