#include "RunSeed.h"

#include <random>

namespace Tossmark::App {

RunSeed RunSeed::Choose(const AppOptions& options) {
    if (options.hasSeed) return {options.seed, false};
    // libstdc++ reads the kernel's entropy here (getrandom), 32 bits per call.
    std::random_device entropy;
    const std::uint64_t high = entropy();
    return {(high << 32) | entropy(), true};
}

std::string RunSeed::Note() const {
    const std::string seed = std::to_string(value);
    return "seed " + seed + " (--seed " + seed + " plays this run again)";
}

} // namespace Tossmark::App
