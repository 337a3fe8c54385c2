#pragma once

#include <cstdio>

#include "AppOptions.h"
#include "GameSession.h"

namespace Tossmark::App {

// The game without a window: frames of exactly 1/60 s as fast as the machine runs them, one line
// per level result on `out`, until the level count or frame count of the options is reached.
// A level or template that fails to load ends the run with its error on standard error. Returns
// the process exit code: 0, or 1 after broken content.
int RunHeadless(const AppOptions& options, std::FILE* out);
// The same with the session made from `sessionOptions` (tests give it a data folder of their own).
int RunHeadless(const AppOptions& options, const GameSession::Options& sessionOptions, std::FILE* out);

} // namespace Tossmark::App
