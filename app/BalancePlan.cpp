/*
 * Expands a plan into a flat list of trials whose position alone tells level, thumb and run, and
 * derives each run's seed from the base seed.
 */
#include "BalancePlan.h"

namespace Tossmark::App {

std::vector<SwipePlayer::Style> BalancePlan::ReportedThumbs() {
    return {SwipePlayer::Style::Skilled, SwipePlayer::Style::Average, SwipePlayer::Style::Careless};
}

const char* BalancePlan::ThumbName(SwipePlayer::Style thumb) {
    // With no default case, a compiler can warn when a new style is not listed here.
    switch (thumb) {
        case SwipePlayer::Style::Skilled:
            return "skilled";
        case SwipePlayer::Style::Average:
            return "average";
        case SwipePlayer::Style::Careless:
            return "careless";
        case SwipePlayer::Style::Lazy:
            break;
    }
    return "lazy";
}

// The seed depends on the base seed and the run alone, not on earlier calls. Adding 1 to the run
// matters for base seed 0, as the mixing steps turn 0 into 0.
std::uint64_t BalancePlan::SeedOfRun(int run) const {
    // SplitMix64: neighbouring runs get unrelated seeds.
    std::uint64_t z = baseSeed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(run + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<BalanceTrial> BalancePlan::Trials() const {
    std::vector<BalanceTrial> trials;
    trials.reserve(levelNames.size() * thumbs.size() * static_cast<std::size_t>(runs));
    for (std::size_t level = 0; level < levelNames.size(); ++level) {
        for (const SwipePlayer::Style thumb : thumbs) {
            // With 3 thumbs and 50 runs, level 1, thumb 2, run 0 lands at (1 * 3 + 2) * 50 = 250.
            for (int run = 0; run < runs; ++run) trials.push_back({static_cast<int>(level), thumb, SeedOfRun(run)});
        }
    }
    return trials;
}

} // namespace Tossmark::App
