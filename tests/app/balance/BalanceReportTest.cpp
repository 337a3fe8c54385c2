#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "BalanceReport.h"
#include "BalanceRun.h"
#include "TempFolder.h"

namespace AppTests {
namespace {

using Tossmark::App::AppOptions;

std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

std::map<std::string, std::string> Report(const std::filesystem::path& folder, const std::string& jobs,
                                          const std::string& seed) {
    const AppOptions options = AppOptions::Parse(
        {"--balance", "--levels", "3", "--runs", "2", "--jobs", jobs, "--seed", seed, "--report", folder.string()});
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(Tossmark::App::RunBalance(options, out), 0);
    std::fclose(out);
    return FilesIn(folder);
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The whole pipeline on the real levels: the same seed writes the same bytes whether one thread or
// three played the trials (so no trial leaks into another), and a new seed plays new games.
TEST(BalanceReportTest, TheSameSeedGivesTheSameReportOnAnyNumberOfThreads) {
    const TestSupport::TempFolder folder;
    const auto alone = Report(folder.Path() / "one", "1", "11");
    const auto together = Report(folder.Path() / "three", "3", "11");
    const auto otherSeed = Report(folder.Path() / "other", "3", "12");
    ASSERT_EQ(alone.size(), 4u);
    EXPECT_EQ(alone, together);
    EXPECT_NE(alone.at("report.md"), otherSeed.at("report.md"));

    const std::string& table = alone.at("report.md");
    EXPECT_EQ(Count(table, "| Level0"), 9) << table; // 3 levels x 3 thumbs
    for (const char* row : {"| Level01 | skilled | 2 |", "| Level03 | careless | 2 |", "| Level02 | average | 2 |"}) {
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
    }
    // One bar per level and thumb, each with its interval's three lines.
    const std::string& chart = alone.at("win-rate.svg");
    EXPECT_EQ(chart.rfind("<svg", 0), 0u);
    EXPECT_EQ(Count(chart, "<rect"), 1 + 9 + 3); // the background, the bars, the legend
    EXPECT_EQ(Count(chart, "stroke=\"black\""), 9 * 3 + 1);
}

// Fixed seeds make this exact, not a matter of luck: over many runs of the real first level the
// thumbs are ordered by skill, in wins and in the time they need.
TEST(BalanceReportTest, TheThumbsAreOrderedBySkill) {
    Tossmark::App::BalancePlan plan;
    plan.levelNames = {"Level01"};
    plan.thumbs = Tossmark::App::BalancePlan::ReportedThumbs();
    plan.runs = 12;
    plan.baseSeed = 3;
    const TestSupport::TempFolder scratch;
    std::vector<Tossmark::App::BalanceTrial::Outcome> outcomes;
    for (const auto& trial : plan.Trials()) outcomes.push_back(trial.Play({}, scratch.Path()));
    const Tossmark::App::BalanceReport report(plan, outcomes);
    const auto& cells = report.Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_GE(cells[0].wins, cells[1].wins);
    EXPECT_GE(cells[1].wins, cells[2].wins);
    EXPECT_GT(cells[0].wins, cells[2].wins);
    EXPECT_LT(cells[0].meanGameSeconds, cells[2].meanGameSeconds);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path())) << "a trial left its saved data behind";
}

} // namespace
} // namespace AppTests
