/*
 * Compares two texts chunk by chunk, so that numbers inside them count by value. Both are
 * converted to UTF-16 and cut in step into runs of digits or of other characters, and the first
 * pair that differs decides. Pairs of digit runs are compared as numbers, other pairs as text with
 * case as a late tie-breaker. The untyped form first unwraps its values to text and then takes the
 * same path.
 */
#include "library/miscellaneous/AlphanumComparer.h"

#include <optional>

#include "library/miscellaneous/detail/Utf16Text.h"

namespace Vornkit::Assembly::Miscellaneous::Comparers {

namespace {

using Helpers::detail::DecimalDigitValue;
using Helpers::detail::IsDecimalDigit;

using Units = std::u16string_view;

// Each comparison counts as 0 or 1, so the difference is -1, 0 or 1.
int Sign(int value) { return (value > 0) - (value < 0); }

// Letters without case; every decimal digit as its ASCII form, so that all digit chunks sit on the
// same side of any other chunk and sorting stays consistent with digits of any script.
char16_t Fold(char16_t unit) {
    if (unit >= u'A' && unit <= u'Z') return static_cast<char16_t>(unit - u'A' + u'a');
    // A negative value marks a unit that is not a decimal digit; such a unit is returned
    // unchanged.
    const int digit = DecimalDigitValue(unit);
    return digit >= 0 ? static_cast<char16_t>(u'0' + digit) : unit;
}

// Folded first, then lowercase before uppercase, then by code unit.
int CompareText(Units a, Units b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]) ? -1 : 1;
    }
    // Length is weighed before case: "AB" comes before "abc", although case alone would put the
    // lowercase text first.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1; // 'a' (0x61) before 'A' (0x41)
    }
    return 0;
}

// Compares two runs of decimal digits by value, whatever their length.
int CompareNumbers(Units a, Units b) {
    auto significant = [](Units digits) {
        // Stops before the last digit, so "007" becomes "7" and "000" becomes "0", never an empty
        // run.
        std::size_t first = 0;
        while (first + 1 < digits.size() && DecimalDigitValue(digits[first]) == 0) ++first;
        return digits.substr(first);
    };
    const Units x = significant(a);
    const Units y = significant(b);
    // Without leading zeros the longer run is the larger number, so 12 beats 9 on length alone.
    // Nothing is converted to an integer, so long runs cannot overflow.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int difference = DecimalDigitValue(x[i]) - DecimalDigitValue(y[i]);
        if (difference != 0) return Sign(difference);
    }
    return 0;
}

// The position must lie inside the text, since its first unit is taken unconditionally; this also
// guarantees progress on each call. For "a12b" at position 1 it returns "12" and leaves the
// position at 3.
Units NextChunk(Units text, std::size_t& position) {
    const std::size_t start = position;
    ++position;
    while (position < text.size() && AlphanumComparer::InChunk(text[start], text[position])) ++position;
    return text.substr(start, position - start);
}

// The returned view borrows the characters from the value, so it must not outlive it.
std::optional<std::string_view> AsText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return std::string_view(*text);
    if (const auto* view = std::any_cast<std::string_view>(&value)) return *view;
    if (const auto* chars = std::any_cast<const char*>(&value); chars != nullptr && *chars != nullptr) {
        return std::string_view(*chars);
    }
    return std::nullopt;
}

} // namespace

bool AlphanumComparer::InChunk(char16_t ch, char16_t otherCh) { return IsDecimalDigit(ch) == IsDecimalDigit(otherCh); }

int AlphanumComparer::Compare(std::string_view x, std::string_view y) const {
    const std::u16string xUnits = Helpers::detail::ToUtf16(x);
    const std::u16string yUnits = Helpers::detail::ToUtf16(y);
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        // Texts that end together are equal even if spelled differently, as a007 and a7 are. For
        // Level2 and Level10 the "Level" chunks tie, then 2 against 10 gives -1 on length.
        if (i >= xUnits.size()) return j < yUnits.size() ? -1 : 0;
        if (j >= yUnits.size()) return 1;
        const Units a = NextChunk(xUnits, i);
        const Units b = NextChunk(yUnits, j);
        // A chunk never mixes digits with other units, so its first unit tells the kind of the
        // whole chunk.
        const bool numeric = IsDecimalDigit(a.front()) && IsDecimalDigit(b.front());
        const int result = numeric ? CompareNumbers(a, b) : CompareText(a, b);
        if (result != 0) return result;
    }
}

int AlphanumComparer::CompareUntyped(const std::any& x, const std::any& y) const {
    const auto a = AsText(x);
    const auto b = AsText(y);
    if (!a || !b) return 0;
    return Compare(*a, *b);
}

} // namespace Vornkit::Assembly::Miscellaneous::Comparers
