#pragma once

namespace Platform {

// The screen the game draws on: its size in pixels and its density.
struct ScreenMetrics {
    int width = 1080;
    int height = 1920;
    // Pixels per inch; 0 when the platform cannot tell.
    float dpi = 400.0f;

    bool operator==(const ScreenMetrics&) const = default;
};

} // namespace Platform
