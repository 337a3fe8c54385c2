#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"

namespace Tossmark::App {

// `tossmark --balance`: plays every level of the level list (the first --levels N of them) --runs
// times by each kind of thumb on --jobs threads, writes the report folder (--report DIR) and tells
// on `out` where it is and how long it took. Returns the process exit code.
int RunBalance(const AppOptions& options, std::FILE* out);

// The scene names of the level list in the game's data folder (empty: found from the executable).
std::vector<std::string> BalanceLevelNames(const std::filesystem::path& dataFolder);

} // namespace Tossmark::App
