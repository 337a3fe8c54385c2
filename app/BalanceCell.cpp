/*
 * Condenses the outcomes of one level and thumb into counts, means and a win rate interval. Of
 * fills the counts that the interval methods later read.
 */
#include "BalanceCell.h"

#include <algorithm>
#include <cmath>

namespace Tossmark::App {

namespace {

constexpr double kZ95 = 1.959963984540054;

// The Wilson score interval's centre and half width for `wins` of `runs`.
struct Wilson {
    double centre = 0.0;
    double halfWidth = 0.0;
};

Wilson WilsonOf(int wins, int runs) {
    // Without runs the interval is 0 to 0, and the divisions below are never reached.
    if (runs <= 0) return {};
    const double n = runs;
    const double p = wins / n;
    const double z2 = kZ95 * kZ95;
    const double denominator = 1.0 + z2 / n;
    // For 0 wins of 50 the centre and the half width are both about 0.036, so the interval runs
    // from 0 to about 7.1 %.
    return {(p + z2 / (2.0 * n)) / denominator, kZ95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / denominator};
}

} // namespace

double BalanceCell::IntervalLow() const {
    const Wilson w = WilsonOf(wins, runs);
    // Rounding can push the difference just below 0 when there are no wins.
    return std::max(0.0, w.centre - w.halfWidth);
}

double BalanceCell::IntervalHigh() const {
    const Wilson w = WilsonOf(wins, runs);
    return std::min(1.0, w.centre + w.halfWidth);
}

BalanceCell BalanceCell::Of(std::string levelName, SwipePlayer::Style thumb,
                            const std::vector<BalanceTrial::Outcome>& outcomes) {
    BalanceCell cell;
    cell.levelName = std::move(levelName);
    cell.thumb = thumb;
    cell.runs = static_cast<int>(outcomes.size());
    double seconds = 0.0;
    double money = 0.0;
    for (const BalanceTrial::Outcome& outcome : outcomes) {
        // Unfinished runs stay in `runs` and so lower the win rate, but not the means: with 10
        // runs, 4 won and 2 unfinished, the rate is 0.4 and the means divide by 8.
        if (!outcome.finished) {
            ++cell.unfinished;
            continue;
        }
        if (outcome.won) ++cell.wins;
        seconds += outcome.gameSeconds;
        money += outcome.money;
    }
    const int finished = cell.runs - cell.unfinished;
    if (finished > 0) {
        cell.meanGameSeconds = seconds / finished;
        cell.meanMoney = money / finished;
    }
    return cell;
}

} // namespace Tossmark::App
