/*
 * Rounds to the nearest multiple of the step: 0.26 at 0.1 becomes 0.3.
 */
#include "platform/editor/HandleSnapping.h"

#include <cmath>

namespace Platform {

float HandleSnapping::Round(float value, float step) const {
    if (!enabled || !(step > 0.0f)) return value;
    return std::round(value / step) * step;
}

} // namespace Platform
