#pragma once

#include <SDL2/SDL_video.h>

#include "platform/input/ScreenMetrics.h"

namespace Platform {

// The density a desktop monitor is assumed to have when the display cannot tell (or reports
// nonsense), in pixels per inch at a pixel scale of 1.
inline constexpr float kFallbackDisplayDpi = 96.0f;

// Drawable pixels per window point (2 on a high-density display that scales windows, else 1).
// `window` must be a live SDL window; 1 while the window has no size (minimised).
float SdlPixelScale(SDL_Window* window);

// Pixels per inch of the display the window is on: SDL_GetDisplayDPI's diagonal figure when it
// gives a plausible one (20..2000), else kFallbackDisplayDpi times the pixel scale.
float SdlDisplayDpi(SDL_Window* window);

// The window's drawable size in pixels and the display density.
ScreenMetrics SdlScreenMetrics(SDL_Window* window);

} // namespace Platform
