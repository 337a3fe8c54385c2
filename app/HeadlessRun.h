#pragma once

#include <cstdio>

#include "AppOptions.h"

namespace Tossmark::App {

// The game without a window: frames of exactly 1/60 s as fast as the machine runs them, one line
// per level result on `out`, until the level count or frame count of the options is reached.
// Returns the process exit code.
int RunHeadless(const AppOptions& options, std::FILE* out);

} // namespace Tossmark::App
