#pragma once

#include <vector>

#include "platform/services/IHapticsBackend.h"

namespace Platform {

class Log;

// Haptic pulses through the browser's Vibration API (phones' browsers that have it): a vibration
// pattern per pulse type. Where the browser has none (desktops, some phones) nothing vibrates and
// the pulse goes to the engine log as information.
class WebHapticsBackend final : public IHapticsBackend {
public:
    // `log` must outlive this backend.
    explicit WebHapticsBackend(Log& log);

    void Play(HapticType type) override;

    // Milliseconds on, off, on, ... for `type`; empty for None and numbers outside the enumeration.
    static std::vector<int> PatternOf(HapticType type);
    // Whether the browser offers navigator.vibrate.
    bool CanVibrate() const { return canVibrate_; }

private:
    Log& log_;
    bool canVibrate_ = false;
};

} // namespace Platform
