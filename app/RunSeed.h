#pragma once

#include <cstdint>
#include <string>

#include "AppOptions.h"

namespace Tossmark::App {

// The seed of one run: the one given with --seed, or one drawn from the system's entropy so that
// every launch is a new game. A drawn seed is told to the player (Note) so that --seed repeats it.
struct RunSeed {
    std::uint64_t value = 0;
    bool drawn = false;

    static RunSeed Choose(const AppOptions& options);
    // "seed 123 (--seed 123 plays this run again)".
    std::string Note() const;
};

} // namespace Tossmark::App
