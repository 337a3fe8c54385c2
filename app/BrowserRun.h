#pragma once

#include <cstdio>

#include "AppOptions.h"

namespace Tossmark::App {

// The game in the page (the web build): the canvas with WebGL 2 and the GL renderer, the page's
// touches, mouse and keys, the player's data in IndexedDB, vibration, pause on a hidden page.
// Returns at once: the game starts once the browser has handed back the saved data and then runs
// on the browser's animation frames, with the real frame time, for the life of the page.
int RunInBrowser(const AppOptions& options, std::FILE* out);

} // namespace Tossmark::App
