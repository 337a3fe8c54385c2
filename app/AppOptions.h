#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tossmark::App {

// The command line of the `tossmark` executable.
struct AppOptions {
    bool headless = false;
    // A bot plays through the real input path (taps Play, swipes).
    bool autoplay = false;
    // Quit after this many level results.
    std::optional<long> levels;
    // The window fills the screen.
    bool fullScreen = false;
    // With --frames: a PNG of the last frame is written here before quitting.
    std::filesystem::path screenshot;
    bool showHelp = false;
    bool showVersion = false;
    // Frames to run before quitting; unset: until the window closes (headless: until done).
    std::optional<long> frames;
    // Where saved data is kept; empty: the user data folder.
    std::filesystem::path dataDir;
    // Where the game's own data is read from; empty: found from the executable (DataFolderLocator).
    std::filesystem::path gameDataDir;
    std::uint64_t seed = 0;
    // Without --seed every run draws its seed from the system's entropy (see RunSeed).
    bool hasSeed = false;
    // The level editor in the window: `editLevel` is a level number (1 = the first of the level
    // list) or a level scene's file; empty: the first level.
    bool edit = false;
    std::string editLevel;
    // The balancing report: every level played headless by several kinds of thumb (BalanceRun).
    bool balance = false;
    std::filesystem::path reportDir = "balance-report";
    long runs = 50;
    // Threads of the balancing report; 0 until parsed: all the machine's cores.
    long jobs = 0;

    // Reads the arguments after the program name; throws std::invalid_argument naming the bad one
    // and what it needs: counts of at least 1, a seed in the range of 64 bits, folder and file
    // names that are not empty.
    static AppOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

} // namespace Tossmark::App
