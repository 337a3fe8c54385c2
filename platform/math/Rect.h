#pragma once

#include "platform/math/Vector.h"

namespace Platform {

// An axis-aligned 2D rectangle: its minimum corner and its size (a negative size is kept as given).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
    static Rect FromMinMax(const Vector2& min, const Vector2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }

    // Minimum edges inclusive, maximum edges exclusive.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // The point at normalised coordinates (0, 0) = min corner, (1, 1) = max corner.
    Vector2 PointAt(const Vector2& normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }

    bool operator==(const Rect&) const = default;
};

} // namespace Platform
