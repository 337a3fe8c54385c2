/*
 * Groups a flat list of trial outcomes into one BalanceCell for each level and thumb, then renders
 * the cells as a Markdown table and three SVG bar charts. The grouping goes by position, so the
 * outcomes must come in the order of BalancePlan::Trials. The constructor fills the cells and the
 * other methods only read them, so the table and the charts show the same figures.
 */
#include "BalanceReport.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "SvgBarChart.h"

namespace Tossmark::App {

namespace {

const char* const kThumbColours[] = {"#2f6fb0", "#e08a1e", "#c0392b", "#7f7f7f"};

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(double rate) { return Fixed(100.0 * rate, 1) + " %"; }

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the line ends as "\n" on every platform, and an existing file is replaced.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing writes out what is still buffered, so the check below also catches a failure that
    // shows only then, such as a full disk. A file that could not be opened ends up there too.
    out.close();
    if (!out) throw std::runtime_error("cannot write the balancing report file '" + file.string() + "'");
}

} // namespace

BalanceReport::BalanceReport(BalancePlan plan, const std::vector<BalanceTrial::Outcome>& outcomes)
    : plan_(std::move(plan)) {
    const auto runs = static_cast<std::size_t>(plan_.runs);
    // The slicing below relies on this count and would run past the end of a shorter list.
    // Outcomes in the wrong order can't be noticed here.
    if (outcomes.size() != plan_.levelNames.size() * plan_.thumbs.size() * runs) {
        throw std::invalid_argument("the balancing report needs one outcome for every trial of its plan");
    }
    auto next = outcomes.begin();
    for (const std::string& level : plan_.levelNames) {
        for (const SwipePlayer::Style thumb : plan_.thumbs) {
            // With 50 runs, outcomes 0 to 49 make the first level's first cell and 50 to 99 its
            // second.
            const std::vector<BalanceTrial::Outcome> cell(next, next + static_cast<std::ptrdiff_t>(runs));
            next += static_cast<std::ptrdiff_t>(runs);
            cells_.push_back(BalanceCell::Of(level, thumb, cell));
        }
    }
}

const BalanceCell& BalanceReport::CellOf(std::size_t level, std::size_t thumb) const {
    // Cells lie level by level: with 3 thumbs, level 2 and thumb 1 is cell 2 * 3 + 1 = 7. The
    // indices are not checked.
    return cells_[level * plan_.thumbs.size() + thumb];
}

std::string BalanceReport::Markdown() const {
    std::string md = "# Balancing report\n\n";
    md += "Every level played headless " + std::to_string(plan_.runs) + " times by each kind of thumb (base seed " +
          std::to_string(plan_.baseSeed) + "; run r of every level and thumb has the same seed). ";
    md +=
        "Win rates come with their 95 % Wilson score interval; time and money are the means of the finished "
        "runs. A run still going after " +
        Fixed(BalanceTrial::kMaxGameSeconds, 0) + " s of game time counts as unfinished and not won.\n\n";
    // These names are relative to the report and must match the files that Write puts beside it.
    md += "![Win rate](win-rate.svg)\n\n![Game time](game-time.svg)\n\n![Money](money.svg)\n\n";
    md += "| Level | Thumb | Runs | Wins | Win rate | 95 % interval | Game time (s) | Money | Unfinished |\n";
    md += "|---|---|---:|---:|---:|---|---:|---:|---:|\n";
    for (const BalanceCell& cell : cells_) {
        md += "| " + cell.levelName + " | " + BalancePlan::ThumbName(cell.thumb) + " | " + std::to_string(cell.runs) +
              " | " + std::to_string(cell.wins) + " | " + Percent(cell.WinRate()) + " | " +
              Percent(cell.IntervalLow()) + " – " + Percent(cell.IntervalHigh()) + " | " +
              Fixed(cell.meanGameSeconds, 2) + " | " + Fixed(cell.meanMoney, 1) + " | " +
              std::to_string(cell.unfinished) + " |\n";
    }
    return md;
}

// Builds one series for each thumb with one value for each level, in the order of the level names
// given to the chart. `value` is a plain function pointer, so the lambdas passed in can't capture
// anything.
std::string BalanceReport::Chart(const std::string& title, const std::string& valueLabel,
                                 double (*value)(const BalanceCell&), bool withInterval) const {
    SvgBarChart chart(title, valueLabel, plan_.levelNames);
    for (std::size_t t = 0; t < plan_.thumbs.size(); ++t) {
        // The colours repeat after four, so a fifth thumb would share the first one's. The low and
        // high lists stay empty in a chart without intervals.
        SvgBarChart::Series series{
            BalancePlan::ThumbName(plan_.thumbs[t]), kThumbColours[t % std::size(kThumbColours)], {}, {}, {}};
        for (std::size_t level = 0; level < plan_.levelNames.size(); ++level) {
            const BalanceCell& cell = CellOf(level, t);
            series.values.push_back(value(cell));
            if (withInterval) {
                // The bounds are rates from 0 to 1 and are scaled to percent here, so
                // `withInterval` suits only a chart whose values are win rates in percent.
                series.low.push_back(100.0 * cell.IntervalLow());
                series.high.push_back(100.0 * cell.IntervalHigh());
            }
        }
        chart.Add(std::move(series));
    }
    // 100 is the largest value that a rate in percent or its upper bound can reach.
    if (withInterval) chart.SetMaximum(100.0);
    return chart.Render();
}

std::string BalanceReport::WinRateChart() const {
    return Chart(
        "Win rate by level and thumb (95 % interval)", "win rate (%)",
        [](const BalanceCell& cell) { return 100.0 * cell.WinRate(); }, true);
}

std::string BalanceReport::GameTimeChart() const {
    return Chart(
        "Mean game time of a level", "game time (s)", [](const BalanceCell& cell) { return cell.meanGameSeconds; },
        false);
}

std::string BalanceReport::MoneyChart() const {
    return Chart(
        "Mean money at the level's finish", "money ($)", [](const BalanceCell& cell) { return cell.meanMoney; }, false);
}

void BalanceReport::Write(const std::filesystem::path& folder) const {
    std::error_code error;
    // A folder that already exists is not an error, so a new report can go over an old one. The
    // error code form lets the exception below name the folder and the reason.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot make the balancing report folder '" + folder.string() +
                                 "': " + error.message());
    }
    // The files are written one after another, and a failure throws at once, leaving those already
    // written in place.
    WriteFile(folder / "report.md", Markdown());
    WriteFile(folder / "win-rate.svg", WinRateChart());
    WriteFile(folder / "game-time.svg", GameTimeChart());
    WriteFile(folder / "money.svg", MoneyChart());
}

} // namespace Tossmark::App
