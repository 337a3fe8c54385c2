#pragma once

#include "platform/services/HapticType.h"

namespace Platform {

// What plays haptic pulses on a device. A backend plays exactly the pulse it is given and never
// falls back to a plain vibration where the device has no haptics (it then plays nothing).
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    // One pulse; never HapticType::None (the service filters it out).
    virtual void Play(HapticType type) = 0;
};

} // namespace Platform
