#pragma once

#include <filesystem>
#include <vector>

#include "BalanceTrial.h"

namespace Tossmark::App {

// Plays trials on `jobs` threads at once, each trial in an engine of its own. The outcomes come
// back in the trials' order whatever thread played them, so the same trials give the same outcomes.
class BalanceRunner {
public:
    BalanceRunner(std::filesystem::path dataFolder, std::filesystem::path scratchFolder, int jobs);

    // The first failure of any trial stops the other threads at their next trial and is rethrown.
    std::vector<BalanceTrial::Outcome> PlayAll(const std::vector<BalanceTrial>& trials) const;

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path scratchFolder_;
    int jobs_;
};

} // namespace Tossmark::App
