#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BalanceTrial.h"

namespace Tossmark::App {

// What the balancing report plays: every level of the list, by every kind of thumb, `runs` times.
// Run r of every level and thumb has the same seed, drawn from the base seed, so that the thumbs
// meet the same luck and a report is repeated exactly by its base seed.
struct BalancePlan {
    std::vector<std::string> levelNames; // in the level list's order
    std::vector<SwipePlayer::Style> thumbs;
    int runs = 0;
    std::uint64_t baseSeed = 0;

    // The skilled, the average and the careless thumb.
    static std::vector<SwipePlayer::Style> ReportedThumbs();
    static const char* ThumbName(SwipePlayer::Style thumb);

    // Level-major, then thumb, then run: the order of the report's rows.
    std::vector<BalanceTrial> Trials() const;
    std::uint64_t SeedOfRun(int run) const;
};

} // namespace Tossmark::App
