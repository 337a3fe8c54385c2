/*
 * Checks how a cell sums up a batch of trial outcomes: counts, win rate, its interval and the
 * means. Wins builds the batches, and BalanceCell::Of turns them into the numbers compared here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BalanceCell.h"

namespace AppTests {
namespace {

using Tossmark::App::BalanceCell;
using Outcome = Tossmark::App::BalanceTrial::Outcome;

// Wins and losses differ in seconds (10 and 20) and money (100 and 0), so a mean shows which
// outcomes went into it.
std::vector<Outcome> Wins(int wins, int losses) {
    std::vector<Outcome> outcomes(static_cast<std::size_t>(wins), Outcome{true, true, 10.0, 100});
    outcomes.insert(outcomes.end(), static_cast<std::size_t>(losses), Outcome{true, false, 20.0, 0});
    return outcomes;
}

struct IntervalCase {
    int wins;
    int losses;
    double low;
    double high;
};

// Wilson score intervals at 95 %, worked out by hand; the ends of 0 and 1 must stay inside [0, 1]
// and not collapse to a point as the normal interval does.
TEST(BalanceCellTest, WinRateComesWithTheWilsonInterval) {
    // With z = 1.96, no wins in 10 runs give an upper end of z²/(n + z²) = 3.84/13.84 = 0.2775;
    // ten wins mirror it.
    for (const IntervalCase& c : {IntervalCase{0, 10, 0.0, 0.2775}, IntervalCase{10, 0, 0.7225, 1.0},
                                  IntervalCase{5, 5, 0.2366, 0.7634}, IntervalCase{1, 1, 0.0945, 0.9055}}) {
        const BalanceCell cell = BalanceCell::Of("L", Tossmark::SwipePlayer::Style::Skilled, Wins(c.wins, c.losses));
        EXPECT_NEAR(cell.IntervalLow(), c.low, 5e-4) << c.wins << " of " << c.wins + c.losses;
        EXPECT_NEAR(cell.IntervalHigh(), c.high, 5e-4) << c.wins << " of " << c.wins + c.losses;
        EXPECT_DOUBLE_EQ(cell.WinRate(), static_cast<double>(c.wins) / (c.wins + c.losses));
    }
}

TEST(BalanceCellTest, AnUnfinishedRunIsNotAWinAndStaysOutOfTheMeans) {
    std::vector<Outcome> outcomes = Wins(1, 1);
    outcomes.push_back(Outcome{false, false, 0.0, 0});
    const BalanceCell cell = BalanceCell::Of("L", Tossmark::SwipePlayer::Style::Careless, outcomes);
    EXPECT_EQ(cell.runs, 3);
    EXPECT_EQ(cell.wins, 1);
    EXPECT_EQ(cell.unfinished, 1);
    // The two finished runs give (10 + 20) / 2 and (100 + 0) / 2; counting the third would give 10
    // and 33.3.
    EXPECT_DOUBLE_EQ(cell.meanGameSeconds, 15.0);
    EXPECT_DOUBLE_EQ(cell.meanMoney, 50.0);
}

} // namespace
} // namespace AppTests
