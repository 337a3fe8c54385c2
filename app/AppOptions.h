#pragma once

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
    bool showHelp = false;
    bool showVersion = false;
    // Frames to run before quitting; unset: until the window closes (headless: until done).
    std::optional<long> frames;
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
    bool hasSeed = false;

    // Reads the arguments after the program name; throws std::invalid_argument naming the bad one.
    static AppOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

} // namespace Tossmark::App
