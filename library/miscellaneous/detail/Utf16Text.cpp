/*
 * Decodes UTF-8 into 16-bit units and classifies single units as decimal digits. The decoder reads
 * a lead byte, gathers its continuation bytes, checks the result and appends one or two units, or
 * replaces one bad byte and moves on. The digit queries share one binary search over the sorted
 * table of zeros and keep no state.
 */
#include "library/miscellaneous/detail/Utf16Text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Vornkit::Assembly::Miscellaneous::Helpers::detail {

namespace {

// The zero of every run of ten decimal digits (category Nd) in the Basic Multilingual Plane.
constexpr std::array<char16_t, 37> kDigitZeros{
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// The zero of the run that holds `unit`, or 0 when it is not a decimal digit.
char16_t DigitZeroOf(char16_t unit) {
    // The search finds the first zero above the unit, so the one before it is the only candidate:
    // '7' (0x37) steps back to 0x30 with difference 7, while ':' (0x3A) gives 10 and is rejected.
    const auto after = std::upper_bound(kDigitZeros.begin(), kDigitZeros.end(), unit);
    if (after == kDigitZeros.begin()) return 0;
    const char16_t zero = *(after - 1);
    return unit - zero < 10 ? zero : char16_t{0};
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void AppendCodePoint(std::u16string& out, std::uint32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 leaves 0xF600 here, whose upper bits give 0xD83D and lower ten bits 0xDE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

} // namespace

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so this capacity is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        }
        // Length stays 0 for a stray continuation byte or a lead of 0xF8 and above; the bounds
        // test must come before the loop reads ahead.
        bool valid = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + k]);
            valid = IsContinuation(byte);
            // Each continuation byte adds six bits: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
        valid = valid && codePoint >= minimum && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (!valid) {
            out.push_back(static_cast<char16_t>(0xDC00 + lead));
            // Only the lead byte is consumed, so a valid character starting at the next byte is
            // still decoded.
            ++i;
            continue;
        }
        AppendCodePoint(out, codePoint);
        i += length;
    }
    return out;
}

bool IsDecimalDigit(char16_t unit) { return DigitZeroOf(unit) != 0; }

int DecimalDigitValue(char16_t unit) {
    const char16_t zero = DigitZeroOf(unit);
    // Returns -1 for a unit that is not a decimal digit.
    return zero != 0 ? unit - zero : -1;
}

} // namespace Vornkit::Assembly::Miscellaneous::Helpers::detail
