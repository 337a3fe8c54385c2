#pragma once

#include "platform/core/Component.h"
#include "platform/input/ScreenMetrics.h"

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Compatibility {

// Tells phones from tablets by the screen's physical size and shape. Its operations are static;
// those taking an Engine read the screen of its input system.
class IphoneCompatibility : public Platform::Component {
public:
    enum class DeviceTypes { Tablet = 0, Phone = 1 };

    // The screen's diagonal in inches: its width and height in pixels over its density. 0 when the
    // density is unknown (0 or less), since no size can be told then.
    static float DeviceDiagonalSizeInInches(const Platform::ScreenMetrics& screen);
    static float DeviceDiagonalSizeInInches(const Platform::Engine& engine);

    // A Phone when the diagonal is 6.5 inches or less, or the long side is at least twice the
    // short one (in whole multiples); otherwise a Tablet. A screen without a size is a Phone.
    static DeviceTypes GetDeviceType(const Platform::ScreenMetrics& screen);
    static DeviceTypes GetDeviceType(const Platform::Engine& engine);

    // Always false: no supported device is that old.
    static bool Iphone6OrLower() { return false; }
};

} // namespace Vornkit::Assembly::Compatibility
