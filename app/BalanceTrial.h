#pragma once

#include <cstdint>
#include <filesystem>

#include "_Game/Scripts/Autoplay/SwipePlayer.h"

namespace Tossmark::App {

// One level played once by one kind of thumb, headless, in an engine of its own: the unit of work
// of the balancing report. Trials share nothing, so any number of them run at once on threads.
struct BalanceTrial {
    int levelIndex = 0; // in the level list (0 = the first level)
    SwipePlayer::Style thumb = SwipePlayer::Style::Skilled;
    std::uint64_t seed = 0;

    struct Outcome {
        // False when the level did not finish within kMaxGameSeconds (counted as not won).
        bool finished = false;
        bool won = false;
        double gameSeconds = 0.0;
        int money = 0;
    };

    // A level that runs longer than this is given up.
    static constexpr double kMaxGameSeconds = 600.0;

    // Plays the trial with the game's data from `dataFolder` (empty: found from the executable) and
    // saved data in a fresh folder below `scratchFolder`, removed afterwards. Throws as the game does
    // for missing or broken content.
    Outcome Play(const std::filesystem::path& dataFolder, const std::filesystem::path& scratchFolder) const;
};

} // namespace Tossmark::App
