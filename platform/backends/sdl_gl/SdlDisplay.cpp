/*
 * Works out how many pixels a window has and how dense they are, falling back to assumed values
 * when SDL gives none that can be used.
 */
#include "platform/backends/sdl_gl/SdlDisplay.h"

namespace Platform {

namespace {

constexpr float kLowestPlausibleDpi = 20.0f;
constexpr float kHighestPlausibleDpi = 2000.0f;

} // namespace

float SdlPixelScale(SDL_Window* window) {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    // Width alone gives the scale: 1600 drawable pixels over 800 points is 2.
    if (windowWidth <= 0 || drawableWidth <= 0) return 1.0f;
    return static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
}

float SdlDisplayDpi(SDL_Window* window) {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    // Some X servers and drivers report 0 or absurd figures from bogus monitor sizes.
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 &&
        diagonal >= kLowestPlausibleDpi && diagonal <= kHighestPlausibleDpi) {
        return diagonal;
    }
    // The assumed density holds at a scale of 1, so it grows with the scale: 96 * 2 = 192.
    return kFallbackDisplayDpi * SdlPixelScale(window);
}

ScreenMetrics SdlScreenMetrics(SDL_Window* window) {
    ScreenMetrics screen;
    SDL_GL_GetDrawableSize(window, &screen.width, &screen.height);
    screen.dpi = SdlDisplayDpi(window);
    return screen;
}

} // namespace Platform
