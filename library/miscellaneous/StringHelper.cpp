/*
 * Computes the edit distance row by row over the target, keeping two rows so that the table's
 * memory grows with the source length only.
 */
#include "library/miscellaneous/StringHelper.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "library/miscellaneous/detail/Utf16Text.h"

namespace Vornkit::Assembly::Miscellaneous::Helpers {

int StringHelper::GetDamerauLevenshteinDistance(std::string_view s, std::string_view t) {
    if (s.empty() || t.empty()) throw std::invalid_argument("String Cannot Be Null Or Empty");
    const std::u16string source = detail::ToUtf16(s);
    const std::u16string target = detail::ToUtf16(t);

    // Two rows over the source: the previous one and the one being filled.
    std::vector<int> previous(source.size() + 1);
    std::vector<int> current(source.size() + 1);
    // Turning the first i source units into an empty target takes i deletions.
    for (std::size_t i = 0; i <= source.size(); ++i) previous[i] = static_cast<int>(i);
    for (std::size_t row = 1; row <= target.size(); ++row) {
        current[0] = static_cast<int>(row);
        for (std::size_t i = 1; i <= source.size(); ++i) {
            const int substitution = previous[i - 1] + (source[i - 1] == target[row - 1] ? 0 : 1);
            // The candidates delete a source unit, insert a target unit or substitute; for "cat"
            // and "cut" the diagonal runs 0, 1, 1.
            current[i] = std::min({current[i - 1] + 1, previous[i] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The last swap left the finished row in previous.
    return previous[source.size()];
}

} // namespace Vornkit::Assembly::Miscellaneous::Helpers
