#pragma once

#include <string>
#include <vector>

#include "BalanceTrial.h"

namespace Tossmark::App {

// The figures of one level played by one kind of thumb: its win rate with the 95 % Wilson score
// interval (sound for small counts and for rates of 0 and 1, where the normal one is not), and the
// mean game time and money of the finished runs.
struct BalanceCell {
    std::string levelName;
    SwipePlayer::Style thumb = SwipePlayer::Style::Skilled;
    int runs = 0;
    int wins = 0;
    int unfinished = 0;
    double meanGameSeconds = 0.0;
    double meanMoney = 0.0;

    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
    double IntervalLow() const;
    double IntervalHigh() const;

    static BalanceCell Of(std::string levelName, SwipePlayer::Style thumb,
                          const std::vector<BalanceTrial::Outcome>& outcomes);
};

} // namespace Tossmark::App
