/*
 * Turns the argument list into an AppOptions in one pass from left to right. Flags set a bool,
 * while options with a value take the following argument, numbers among them going through
 * ParseNumber. The first bad argument throws, so a caller gets a complete struct or none. When an
 * option is repeated, the last value wins.
 */
#include "AppOptions.h"

#include <charconv>
#include <stdexcept>

namespace Tossmark::App {
namespace {

// from_chars ignores the locale and takes neither leading spaces nor a plus sign; for an unsigned
// T it refuses a minus as well, so a seed of "-5" throws.
template <typename T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error covers text without digits and values out of T's range,
    // while "12x" parses as 12 without an error and is caught only because end stops at the x.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("option " + option + " needs a number, got '" + text + "'");
    }
    return value;
}

} // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advances the loop's own i, so the value is not read again as an option. With "--levels 3
        // --headless", i goes from 0 to 1 here and the loop then moves on to 2.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument("option " + argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--levels") {
            options.levels = ParseNumber<long>(argument, value());
            if (*options.levels < 1) throw std::invalid_argument("option --levels needs a count of at least 1");
        } else if (argument == "--frames") {
            options.frames = ParseNumber<long>(argument, value());
        } else if (argument == "--data-dir") {
            options.dataDir = value();
        } else if (argument == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(argument, value());
            // Tells "--seed 0" from no seed at all, since seed is 0 in both cases.
            options.hasSeed = true;
        } else if (argument == "--help" || argument == "-h") {
            options.showHelp = true;
        } else if (argument == "--version") {
            options.showVersion = true;
        } else {
            throw std::invalid_argument("unknown option '" + argument + "'");
        }
    }
    return options;
}

const char* AppOptions::Usage() {
    return "usage: tossmark [--headless] [--autoplay] [--levels N] [--frames N] [--data-dir DIR] [--seed N]\n"
           "                [--version] [--help]\n"
           "  --headless     run without a window, 1/60 s frames as fast as possible, one line per level result\n"
           "  --autoplay     a bot presses Play and swipes through the real input path\n"
           "  --levels N     quit after N level results\n"
           "  --frames N     quit after N frames\n"
           "  --data-dir DIR keep saved data in DIR instead of the user data folder\n"
           "  --seed N       seed the engine's random generator\n";
}

} // namespace Tossmark::App
