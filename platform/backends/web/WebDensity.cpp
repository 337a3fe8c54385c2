/*
 * Multiplies the ratio by 160 when the browser reports touch points and by 96 otherwise, so ratio
 * 3 gives 480 or 288.
 */
#include "platform/backends/web/WebDensity.h"

#include <emscripten/emscripten.h>

namespace Platform::WebDensity {

float DotsPerInch(double devicePixelRatio) {
    const bool touchScreen = EM_ASM_INT({ return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; }) != 0;
    return static_cast<float>(devicePixelRatio * (touchScreen ? 160.0 : 96.0));
}

} // namespace Platform::WebDensity
