#pragma once

#include <string>

namespace Tossmark::App {

// One finished level as the headless run reports it.
struct LevelResult {
    int level = 0; // the level progression when it started (1 = the first level)
    bool won = false;
    double gameSeconds = 0.0; // game time from the level's start to its finish
    int humanMoney = 0;

    // "level 3: won in 41.52 s, money $1.250"
    std::string Line() const;
};

} // namespace Tossmark::App
