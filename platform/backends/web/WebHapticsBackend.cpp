/*
 * Turns a haptic type into on and off times and hands them to navigator.vibrate. Support is probed
 * once, at construction. Play looks up the pattern first, so a type without one leaves no log line
 * even where the browser cannot vibrate.
 */
#include "platform/backends/web/WebHapticsBackend.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/core/Log.h"

namespace Platform {

WebHapticsBackend::WebHapticsBackend(Log& log) : log_(log) {
    canVibrate_ =
        EM_ASM_INT({ return typeof navigator != "undefined" && typeof navigator.vibrate == "function"; }) != 0;
}

std::vector<int> WebHapticsBackend::PatternOf(HapticType type) {
    // A phone's motor cannot vary its strength from a page: length and rhythm carry the pulse.
    switch (type) {
        case HapticType::Selection:
            return {10};
        case HapticType::LightImpact:
            return {15};
        case HapticType::MediumImpact:
            return {25};
        case HapticType::HeavyImpact:
            return {40};
        case HapticType::Success:
            // Two pulses of 20 ms with 60 ms of stillness between them, 100 ms in all.
            return {20, 60, 20};
        case HapticType::Warning:
            return {40, 80, 40};
        case HapticType::Failure:
            return {50, 60, 50, 60, 50};
        case HapticType::None:
            break;
    }
    return {};
}

void WebHapticsBackend::Play(HapticType type) {
    const std::vector<int> pattern = PatternOf(type);
    if (pattern.empty()) return;
    if (!canVibrate_) {
        log_.Info("haptics: " + std::string(HapticTypeName(type)) + " (this browser cannot vibrate)");
        return;
    }
    // The script runs before Play returns, while the vector is still alive, and copies it into a
    // JavaScript array. $0 is a byte address, so the shift by 2 makes it an index of 32-bit
    // integers.
    EM_ASM(
        {
            const pattern = [];
            for (let i = 0; i < $1; ++i) pattern.push(HEAP32[($0 >> 2) + i]);
            navigator.vibrate(pattern);
        },
        pattern.data(), static_cast<int>(pattern.size()));
}

} // namespace Platform
