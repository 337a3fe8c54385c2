/*
 * Turns the command line into an AppOptions in one pass from left to right, then checks which
 * options go together and settles the number of jobs. An option with a value takes it from the
 * next argument by advancing the loop's own index. The first bad argument ends the parse with
 * std::invalid_argument. The checks on combinations wait until the pass is over, so the order of
 * the options does not matter to them.
 */
#include "AppOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <thread>

namespace Tossmark::App {
namespace {

// `text` as a whole number in [low, high]; anything else is refused with the range it must be in.
template <typename T>
T ParseInRange(const std::string& option, const std::string& text, T low, T high) {
    T value{};
    // from_chars skips no spaces and accepts no plus sign, and it stops at the first character
    // that does not fit. "12x" therefore yields 12 without an error, and only the comparison of
    // `end` with the end of the text refuses it. A number too large for T comes back as an error,
    // and so does "-1" for an unsigned T.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw std::invalid_argument("option " + option + " needs a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", got '" + text + "'");
    }
    return value;
}

long ParseCount(const std::string& option, const std::string& text) {
    return ParseInRange<long>(option, text, 1, std::numeric_limits<long>::max());
}

std::filesystem::path ParsePath(const std::string& option, const std::string& text) {
    // In the options an empty path means that none was given, so an empty name is refused here
    // instead of passing silently for the default.
    if (text.empty()) throw std::invalid_argument("option " + option + " needs a name, got an empty one");
    return text;
}

} // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Called only by the options that need a value. It takes whatever comes next, even a word
        // that begins with "--", and leaves it to the option's own parser to refuse it.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument("option " + argument + " needs a value");
            // Advancing `i` here makes the loop's own increment step past the value. `argument`
            // was bound before that and still names the option, so it can stand beside value() in
            // one call whichever is evaluated first.
            return arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--levels") {
            options.levels = ParseCount(argument, value());
        } else if (argument == "--fullscreen") {
            options.fullScreen = true;
        } else if (argument == "--screenshot") {
            options.screenshot = ParsePath(argument, value());
        } else if (argument == "--frames") {
            options.frames = ParseCount(argument, value());
        } else if (argument == "--data-dir") {
            options.dataDir = ParsePath(argument, value());
        } else if (argument == "--data") {
            options.gameDataDir = ParsePath(argument, value());
        } else if (argument == "--seed") {
            options.seed = ParseInRange<std::uint64_t>(argument, value(), 0, std::numeric_limits<std::uint64_t>::max());
            // 0 is a valid seed, so the number alone can't tell whether one was given.
            options.hasSeed = true;
        } else if (argument == "--edit") {
            options.edit = true;
            // The level is optional, so the next argument is taken only if it doesn't begin with
            // "--": "--edit 3 --data x" opens level 3, while "--edit --data x" leaves editLevel
            // empty.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) options.editLevel = arguments[++i];
        } else if (argument == "--balance") {
            options.balance = true;
        } else if (argument == "--report") {
            options.reportDir = ParsePath(argument, value());
        } else if (argument == "--runs") {
            options.runs = ParseCount(argument, value());
        } else if (argument == "--jobs") {
            options.jobs = ParseCount(argument, value());
        } else if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still throws even
            // though help was asked for.
            options.showHelp = true;
        } else if (argument == "--version") {
            options.showVersion = true;
        } else {
            throw std::invalid_argument("unknown option '" + argument + "'");
        }
    }
    if (options.edit && (options.headless || options.autoplay || options.balance)) {
        throw std::invalid_argument("option --edit needs the window (no --headless, --autoplay or --balance)");
    }
    // ParsePath refuses empty names, so a path that isn't empty means --screenshot was given.
    // Without a frame count there would be no last frame to write.
    if (!options.screenshot.empty() && (options.headless || !options.frames)) {
        throw std::invalid_argument("option --screenshot needs the window and --frames N");
    }
    // ParseCount refuses 0, so 0 here means that --jobs was not given. hardware_concurrency may
    // itself return 0 when the number of cores is unknown; the maximum then leaves one thread.
    if (options.jobs == 0) options.jobs = std::max(1u, std::thread::hardware_concurrency());
    return options;
}

const char* AppOptions::Usage() {
    return "usage: tossmark [--headless] [--autoplay] [--levels N] [--frames N] [--screenshot FILE] [--fullscreen]\n"
           "                [--data-dir DIR] [--data DIR] [--seed N] [--version] [--help]\n"
           "       tossmark --edit [LEVEL] [--data DIR] [--data-dir DIR]\n"
           "       tossmark --balance [--runs N] [--jobs N] [--report DIR] [--levels N] [--seed N] [--data DIR]\n"
           "  (no option)    the game in a window; F1 or three fingers open the debug panel, F2 restarts\n"
           "  --headless     run without a window, 1/60 s frames as fast as possible, one line per level result\n"
           "  --autoplay     a bot presses Play and swipes through the real input path\n"
           "  --levels N     quit after N level results (N >= 1)\n"
           "  --frames N     quit after N frames (N >= 1)\n"
           "  --screenshot FILE  with --frames: write a PNG of the last frame, then quit\n"
           "  --fullscreen   the window fills the screen\n"
           "  --data-dir DIR keep saved data in DIR instead of the user data folder\n"
           "  --data DIR     read the game's scenes, templates and settings from DIR (also TOSSMARK_DATA)\n"
           "  --seed N       seed the game's random generator (0 to 18446744073709551615); without it every\n"
           "                 run draws a new seed and prints it (logs it in a window) so that it can be repeated\n"
           "  --edit [LEVEL] open the level editor on LEVEL (a level number, 1 = the first, or a level scene's\n"
           "                 file; the first level without one)\n"
           "  --balance      play every level (the first N with --levels) headless --runs times (50) by a skilled,\n"
           "                 an average and a careless thumb on --jobs threads (all cores) and write a report with\n"
           "                 win rates, game time and money to --report DIR (balance-report)\n";
}

} // namespace Tossmark::App
