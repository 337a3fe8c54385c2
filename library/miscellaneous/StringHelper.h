#pragma once

#include <string_view>

namespace Vornkit::Assembly::Miscellaneous::Helpers {

class StringHelper {
public:
    // The Levenshtein distance between s and t: the least number of single-unit insertions,
    // deletions and substitutions that turn s into t, over the 16-bit code units of the UTF-8 texts
    // (ASCII characters are one unit each; case matters). No transpositions: swapping two adjacent
    // characters costs 2. Throws std::invalid_argument("String Cannot Be Null Or Empty") when either
    // text is empty.
    static int GetDamerauLevenshteinDistance(std::string_view s, std::string_view t);
};

} // namespace Vornkit::Assembly::Miscellaneous::Helpers
