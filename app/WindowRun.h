#pragma once

#include <cstdio>

#include "AppOptions.h"

namespace Tossmark::App {

// The game in a window: the renderer, real touches and mouse, the debug panel (F1 or three
// fingers), controller rumble, pause and quit from the window's life. Frames follow the real
// clock at the game's target frame rate. Level results are printed as in a headless run. Throws
// std::runtime_error when no window can be opened (the message points at --headless).
int RunWindow(const AppOptions& options, std::FILE* out);

} // namespace Tossmark::App
