/*
 * Sorts screens into phones and tablets from their pixel size and density. The Engine overloads
 * fetch the metrics and pass them on, so the decision itself depends on nothing but those numbers.
 */
#include "library/compatibility/IphoneCompatibility.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"

namespace Vornkit::Assembly::Compatibility {

namespace {
constexpr float kLargestPhoneDiagonalInches = 6.5f;
constexpr int kPhoneAspectRatio = 2;
} // namespace

float IphoneCompatibility::DeviceDiagonalSizeInInches(const Platform::ScreenMetrics& screen) {
    if (screen.dpi <= 0.0f) return 0.0f;
    const float width = static_cast<float>(screen.width) / screen.dpi;
    const float height = static_cast<float>(screen.height) / screen.dpi;
    return std::sqrt(width * width + height * height);
}

float IphoneCompatibility::DeviceDiagonalSizeInInches(const Platform::Engine& engine) {
    return DeviceDiagonalSizeInInches(Platform::InputSystem::ScreenOf(engine));
}

IphoneCompatibility::DeviceTypes IphoneCompatibility::GetDeviceType(const Platform::ScreenMetrics& screen) {
    const int longSide = std::max(screen.width, screen.height);
    const int shortSide = std::min(screen.width, screen.height);
    // Also keeps the division below from dividing by zero.
    if (shortSide <= 0) return DeviceTypes::Phone;
    const int ratio = longSide / shortSide;
    // An unknown density gives a diagonal of 0 and so a Phone. The ratio is an integer division:
    // 1920 x 1080 gives 1, 2436 x 1125 gives 2. A 2048 x 1536 screen at 264 dpi measures about 9.7
    // inches with ratio 1, hence a Tablet.
    if (DeviceDiagonalSizeInInches(screen) <= kLargestPhoneDiagonalInches || ratio >= kPhoneAspectRatio)
        return DeviceTypes::Phone;
    return DeviceTypes::Tablet;
}

IphoneCompatibility::DeviceTypes IphoneCompatibility::GetDeviceType(const Platform::Engine& engine) {
    return GetDeviceType(Platform::InputSystem::ScreenOf(engine));
}

} // namespace Vornkit::Assembly::Compatibility
