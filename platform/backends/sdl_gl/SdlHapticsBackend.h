#pragma once

#include <cstdint>

#include <SDL2/SDL_gamecontroller.h>

#include "platform/services/IHapticsBackend.h"

namespace Platform {

class Log;

// Haptic pulses on a desktop: a rumble of the first game controller that can rumble, its strength
// and length following the pulse type. Without one nothing is played (never a plain vibration);
// debug builds then log the pulse to the engine log as information.
class SdlHapticsBackend final : public IHapticsBackend {
public:
    // One rumble: motor strengths in 0..65535 (low: the heavy motor, high: the light one) and length.
    struct Rumble {
        std::uint16_t lowFrequency = 0;
        std::uint16_t highFrequency = 0;
        std::uint32_t milliseconds = 0;
    };

    // Starts SDL's game controller subsystem (stopped again on destruction); `log` must outlive this.
    explicit SdlHapticsBackend(Log& log);
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    // Rumbles the controller, opening the first attached one when none is open.
    void Play(HapticType type) override;

    // The rumble played for `type`; all zero for None and numbers outside the enumeration.
    static Rumble RumbleOf(HapticType type);
    // Whether a controller is open (after the last Play).
    bool HasController() const { return controller_ != nullptr; }

private:
    bool EnsureController();
    void LogUnplayed(HapticType type);

    Log& log_;
    bool subsystemStarted_ = false;
    SDL_GameController* controller_ = nullptr;
};

} // namespace Platform
