#pragma once

#include <optional>

#include <SDL2/SDL_keycode.h>

#include "platform/input/Key.h"

namespace Platform {

// The key of the input system that an SDL key code stands for; nullopt for keys the game does not
// read. Letters and digits follow the keyboard layout (the key code, not the physical position).
std::optional<Key> KeyFromSdl(SDL_Keycode code);

} // namespace Platform
