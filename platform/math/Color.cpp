/*
 * Formats a colour as hex text, rounding each clamped channel to the nearest of 256 levels: 0.5
 * becomes 128, written 80.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

std::string Color::ToHex() const {
    const auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    char text[10];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return text;
}

} // namespace Platform
