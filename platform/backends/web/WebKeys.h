#pragma once

#include <optional>
#include <string_view>

#include "platform/input/Key.h"

namespace Platform::WebKeys {

// The key of a browser keyboard event's `code` ("F1", "KeyA", "Digit3", "Space", ...); nullopt
// for the keys the game does not read.
std::optional<Key> FromCode(std::string_view code);

} // namespace Platform::WebKeys
