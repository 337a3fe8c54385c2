#pragma once

#include <cstdio>

#include "AppOptions.h"

namespace Platform {
class SdlGlWindow;
}

namespace Tossmark::App {

// The level editor in a window (tossmark --edit [LEVEL]) until the window closes. Throws
// std::runtime_error when no window can be opened, std::invalid_argument for an unknown level.
int RunEditor(const AppOptions& options, std::FILE* out);
// The editor in a window already open (the game's, when its debug panel asked for the editor).
int RunEditorIn(Platform::SdlGlWindow& window, const AppOptions& options, std::FILE* out);

} // namespace Tossmark::App
