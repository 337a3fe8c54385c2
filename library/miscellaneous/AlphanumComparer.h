#pragma once

#include <any>
#include <concepts>
#include <string>
#include <string_view>

namespace Vornkit::Assembly::Miscellaneous::Comparers {

// Orders texts the way people expect names with numbers to be ordered: Level2 before Level10.
//
// Both texts are cut into chunks, maximal runs of decimal digits (any Unicode decimal digit, Nd) or
// of other characters, counted in 16-bit code units of the UTF-8 texts. Chunk pairs compare in turn:
// two digit chunks by numeric value (exactly, at any length; leading zeros do not count, so a007
// equals a7), other pairs by the text comparison below. A text that runs out of chunks first comes
// first (a before a1).
//
// The text comparison is locale-independent and consistent (a strict weak order, safe for
// std::sort): letters compare without case first (A-Z as a-z), then a lowercase letter comes before
// its uppercase form, then code units decide. Invalid UTF-8 bytes compare as single units.
class AlphanumComparer {
public:
    enum class ChunkType { Alphanumeric = 0, Numeric = 1 };

    // Negative, zero or positive as x sorts before, with or after y.
    int Compare(std::string_view x, std::string_view y) const;
    // The untyped form: texts (std::string, std::string_view, const char*) compare as above; when
    // either is not a text (an empty std::any or a null const char* included), they count as equal.
    // (A template, so that texts never convert to std::any and make a call ambiguous.)
    template <std::same_as<std::any> Any>
    int Compare(const Any& x, const Any& y) const {
        return CompareUntyped(x, y);
    }

    // A less-than for std::sort and ordered containers.
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }

    // Whether two code units are of the same kind (both decimal digits or both not).
    static bool InChunk(char16_t ch, char16_t otherCh);

private:
    int CompareUntyped(const std::any& x, const std::any& y) const;
};

} // namespace Vornkit::Assembly::Miscellaneous::Comparers
