/*
 * Translates SDL key codes into the input system's keys, by offset for the runs of function keys,
 * letters and digits and by name for the rest.
 */
#include "platform/backends/sdl_gl/SdlKeys.h"

namespace Platform {

namespace {

// Needs Key to list each run in SDL's order without gaps: SDLK_c is 2 past SDLK_a, so it becomes
// the key 2 past Key::A.
Key Offset(Key first, int offset) { return static_cast<Key>(static_cast<int>(first) + offset); }

} // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_F1 && code <= SDLK_F12) return Offset(Key::F1, code - SDLK_F1);
    if (code >= SDLK_a && code <= SDLK_z) return Offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Offset(Key::Digit0, code - SDLK_0);
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

} // namespace Platform
