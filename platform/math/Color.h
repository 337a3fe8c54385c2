#pragma once

#include <string>

#include "platform/math/Mathf.h"

namespace Platform {

// A colour as four floats from 0 to 1: red, green, blue, alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    // "#RRGGBBAA", as data files write colours; channels are clamped to [0, 1].
    std::string ToHex() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Blends all four channels alike, alpha included, with t held to [0, 1]. Halfway from Clear to
    // White is (0.5, 0.5, 0.5, 0.5), a half-transparent grey, because Clear has black colour
    // channels.
    static Color Lerp(const Color& from, const Color& to, float t) {
        const float k = Mathf::Clamp01(t);
        return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                from.a + (to.a - from.a) * k};
    }
    bool operator==(const Color&) const = default;
};

} // namespace Platform
