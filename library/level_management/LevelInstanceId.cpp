/*
 * Joins a level name and a game time into an id, with most of the work in turning the time into
 * text. FormatNumber first gets the shortest digits that read back as the same double, in
 * scientific form. It then takes sign, digits and exponent apart and lays them out again in fixed
 * or E notation. No state is kept between calls.
 */
#include "library/level_management/LevelInstanceId.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Vornkit::Assembly::LevelManagement {
namespace {

// Fixed notation switches to scientific beyond these decimal exponents (of the first digit).
constexpr int kLargestFixedExponent = 14;
constexpr int kSmallestFixedExponent = -4;

} // namespace

std::string LevelInstanceId::Make(std::string_view levelName, double gameTimeSeconds) {
    std::string id(levelName);
    id += ' ';
    id += FormatNumber(gameTimeSeconds);
    return id;
}

std::string LevelInstanceId::FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The shortest round-trip digits, as "d.ddde+XX".
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc()) return "NaN"; // cannot happen with this buffer size
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
#else
    // Libraries without floating-point to_chars (the web build's): the fewest digits that read
    // back as the same double, which is what to_chars gives.
    int length = 0;
    // Precision counts the digits after the point, so the upper bound is more than a double needs
    // and the loop ends on a match. 12.5 fails as 1e+01 and 1.2e+01 and stops at precision 2 with
    // 1.25e+01.
    for (int precision = 0; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(length));
#endif

    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    // Leaves bare digits with the point implied after the first: -1.25e+01 gives 125.
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') digits += c;
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // The exponent 15 of 1e15 gives 1E+15, while 1e14 is still written out in full.
    if (exponent > kLargestFixedExponent || exponent < kSmallestFixedExponent) {
        out += digits.front();
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        // 0.05 has the digit 5 and exponent -2, so one zero goes between the point and the digit.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    // 300 has the digit 3 and exponent 2, so two zeros fill up its three places; 12.5 has 125 and
    // exponent 1, so the point goes after 12.
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return out;
}

} // namespace Vornkit::Assembly::LevelManagement
