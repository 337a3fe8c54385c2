#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BalanceCell.h"
#include "BalancePlan.h"

namespace Tossmark::App {

// The balancing report's folder: report.md (how it was made and a table of every level and thumb)
// and three charts, win-rate.svg (with the 95 % intervals), game-time.svg and money.svg. It holds
// only what the seeds decide, so the same plan always writes the same bytes.
class BalanceReport {
public:
    BalanceReport(BalancePlan plan, const std::vector<BalanceTrial::Outcome>& outcomes);

    const std::vector<BalanceCell>& Cells() const { return cells_; }
    std::string Markdown() const;
    std::string WinRateChart() const;
    std::string GameTimeChart() const;
    std::string MoneyChart() const;

    // Creates the folder if needed and writes the files; throws std::runtime_error naming the file
    // that cannot be written.
    void Write(const std::filesystem::path& folder) const;

private:
    const BalanceCell& CellOf(std::size_t level, std::size_t thumb) const;
    std::string Chart(const std::string& title, const std::string& valueLabel, double (*value)(const BalanceCell&),
                      bool withInterval) const;

    BalancePlan plan_;
    std::vector<BalanceCell> cells_; // level-major, then thumb
};

} // namespace Tossmark::App
