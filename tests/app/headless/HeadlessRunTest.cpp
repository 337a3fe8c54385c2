/*
 * Runs the headless game in this process with parsed command-line options and compares what it
 * prints and what it leaves in its store. The fixture turns the arguments into options, lets
 * RunHeadless write to a temporary file and gives back the lines. Each data folder holds a saved
 * position, so runs that should match get fresh folders, while the test of continued play uses one
 * folder throughout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "AppOptions.h"
#include "HeadlessRun.h"
#include "TempFolder.h"
#include "TextFiles.h"

namespace AppTests {
namespace {

// Every entry of a store file as "key|type|value", in key order.
std::vector<std::string> StoreRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Opened read-only, so looking at a store can neither change it nor create one that was not
    // there.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    // The order by key makes two stores comparable even when their entries were written in a
    // different order.
    sqlite3_prepare_v2(db, "SELECT CAST(k AS TEXT), t, CAST(v AS TEXT) FROM kv ORDER BY k", -1, &statement, nullptr);
    // A failed prepare leaves the statement null, and the result is then an empty list; finalizing
    // a null statement does nothing.
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 3; ++column) {
            // SQLite gives a null pointer for a NULL column, which is written as an empty text
            // here.
            const auto* text = sqlite3_column_text(statement, column);
            row += (column > 0 ? "|" : "") + std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::filesystem::path StoreFileIn(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The whole extension has to match, so a side file such as "store.sqlite-wal" is passed
        // over.
        if (entry.path().extension() == ".sqlite" || entry.path().extension() == ".db") return entry.path();
    }
    ADD_FAILURE() << "no store file in " << folder;
    return {};
}

class HeadlessRunTest : public ::testing::Test {
protected:
    // Runs `tossmark --headless --autoplay --levels N --seed S --data-dir DIR` in this process and
    // returns what it printed.
    std::vector<std::string> Run(const std::filesystem::path& dataDir, int levels, std::uint64_t seed) {
        return RunWith(dataDir, levels, {"--seed", std::to_string(seed)});
    }
    // Adds no seed by itself, which lets a test see what an unseeded run does. Exceptions from
    // RunHeadless pass through to the caller.
    std::vector<std::string> RunWith(const std::filesystem::path& dataDir, int levels,
                                     const std::vector<std::string>& more) {
        std::vector<std::string> arguments{"--headless", "--autoplay",     "--levels", std::to_string(levels),
                                           "--data-dir", dataDir.string(), "--frames", "200000"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        Tossmark::App::AppOptions options = Tossmark::App::AppOptions::Parse(arguments);
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(Tossmark::App::RunHeadless(options, out), 0);
        std::rewind(out);
        std::vector<std::string> lines;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) lines.emplace_back(buffer);
        std::fclose(out);
        return lines;
    }

    TestSupport::TempFolder temp_;
};

TEST_F(HeadlessRunTest, TheBotPlaysLevelsAndPrintsOneLinePerResult) {
    const auto lines = Run(temp_.Path() / "a", 3, 11);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("level ")) << line;
        EXPECT_TRUE(line.find(": won in ") != std::string::npos || line.find(": lost in ") != std::string::npos)
            << line;
        EXPECT_NE(line.find(" s, money $"), std::string::npos) << line;
    }
}

TEST_F(HeadlessRunTest, TwoRunsWithTheSameSeedPrintTheSameLinesAndStoreTheSame) {
    const auto first = Run(temp_.Path() / "a", 2, 5);
    const auto second = Run(temp_.Path() / "b", 2, 5);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(StoreRows(StoreFileIn(temp_.Path() / "a")), StoreRows(StoreFileIn(temp_.Path() / "b")));
    // Two stores that could not be read would both give empty lists and compare equal, so this
    // check gives the one above its meaning.
    EXPECT_FALSE(StoreRows(StoreFileIn(temp_.Path() / "a")).empty());
}

TEST_F(HeadlessRunTest, AnUnseededRunPrintsTheSeedItDrewAndThatSeedRepeatsTheRun) {
    const auto first = RunWith(temp_.Path() / "a", 2, {});
    const auto second = RunWith(temp_.Path() / "b", 2, {});
    // One line for the seed and one for each of the two levels.
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    ASSERT_TRUE(first.front().starts_with("seed ")) << first.front();
    EXPECT_NE(first.front(), second.front()) << "two launches drew the same seed";
    // The number starts after the five characters of "seed " and ends at the next space. In "seed
    // 123 (" that space is at 8, so 8 - 5 = 3 characters are taken: "123".
    const std::string seed = first.front().substr(5, first.front().find(' ', 5) - 5);
    EXPECT_EQ(first.front(), "seed " + seed + " (--seed " + seed + " plays this run again)\n");

    const auto repeated = RunWith(temp_.Path() / "c", 2, {"--seed", seed});
    // A run that is given its seed prints no seed line, so the first line is left out of the
    // comparison.
    EXPECT_EQ(repeated, std::vector<std::string>(first.begin() + 1, first.end()));
    EXPECT_EQ(StoreRows(StoreFileIn(temp_.Path() / "a")), StoreRows(StoreFileIn(temp_.Path() / "c")));
}

TEST_F(HeadlessRunTest, GameDataNamedWithDataIsReadFromThereAndAMissingFolderIsNamed) {
    const auto copy = temp_.Path() / "game data";
    // A real copy (the build tree's data folder links to the checkout's).
    TestSupport::CopyGameData(copy);
    // The same seed on the copy and on the default data has to give the same lines, which shows
    // that the copy is complete.
    EXPECT_EQ(RunWith(temp_.Path() / "a", 1, {"--seed", "4", "--data", copy.string()}), Run(temp_.Path() / "b", 1, 4));

    // What the copy lacks is missed there, not read from elsewhere.
    std::filesystem::remove(copy / "_Game" / "Scenes" / "Game.json");
    try {
        RunWith(temp_.Path() / "c", 1, {"--data", copy.string()});
        ADD_FAILURE() << "ran without its game scene";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("_Game/Scenes/Game.json: cannot be opened"), std::string::npos)
            << error.what();
    }

    std::filesystem::remove_all(copy);
    try {
        RunWith(temp_.Path() / "d", 1, {"--data", copy.string()});
        ADD_FAILURE() << "ran without its data";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "the game's data folder '" + copy.string() + "' is not a folder");
    }
}

TEST_F(HeadlessRunTest, TheSameDataFolderContinuesFromTheSavedPosition) {
    const auto folder = temp_.Path() / "a";
    std::vector<std::string> lines = Run(folder, 1, 3);
    ASSERT_EQ(lines.size(), 1u);
    // Play until one level is won, so that the position has moved on.
    while (lines.back().find(": won ") == std::string::npos && lines.size() < 12) {
        // Each try takes another seed, 4 after the first and 14 at the last, so a lost level is
        // not simply replayed the same way. At most twelve levels are played in all.
        const auto more = Run(folder, 1, 3 + lines.size());
        ASSERT_EQ(more.size(), 1u);
        lines.push_back(more.front());
    }
    ASSERT_NE(lines.back().find(": won "), std::string::npos) << "the bot never won a level";
    // Skips the six characters of "level "; stoi then stops at the colon, so "level 4: won" gives
    // 4.
    const int wonLevel = std::stoi(lines.back().substr(6));
    const auto next = Run(folder, 1, 99);
    ASSERT_EQ(next.size(), 1u);
    // The last run got nothing but the folder to tell it where to go on, so the next level number
    // must come from the store.
    EXPECT_EQ(std::stoi(next.front().substr(6)), wonLevel + 1) << next.front();
}

} // namespace
} // namespace AppTests
