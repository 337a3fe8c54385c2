/*
 * Checks an edit distance against a table of known pairs, in both argument orders for some, and
 * the refusal of empty texts.
 */
#include "library/miscellaneous/StringHelper.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using Vornkit::Assembly::Miscellaneous::Helpers::StringHelper;

TEST(StringHelperTest, DistanceCountsInsertionsDeletionsAndSubstitutionsButNoTranspositions) {
    struct Case {
        const char* s;
        const char* t;
        int distance;
    };
    // Swapping neighbours is not one step: "ab" to "ba" costs 2. Case counts as well, so "Abc" to
    // "abc" costs 1. "é" is one unit although UTF-8 stores it in two bytes, and "😀" to "a" is one
    // substitution plus one deletion.
    const Case cases[] = {
        {"book", "back", 2}, {"ab", "ba", 2}, {"abc", "abc", 0}, {"kitten", "sitting", 3},
        {"a", "abc", 2},     {"abc", "a", 2}, {"Abc", "abc", 1}, {"Level", "level", 1},
        {"é", "e", 1},       {"😀", "a", 2}, // a character beyond U+FFFF is two code units
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringHelper::GetDamerauLevenshteinDistance(c.s, c.t), c.distance) << c.s << " / " << c.t;
    }
}

TEST(StringHelperTest, EmptyTextsAreRefusedWithTheirMessage) {
    for (auto [s, t] : {std::pair{"", "abc"}, std::pair{"abc", ""}, std::pair{"", ""}}) {
        try {
            StringHelper::GetDamerauLevenshteinDistance(s, t);
            // Without this line a call that does not throw would pass unnoticed.
            ADD_FAILURE() << "no exception for \"" << s << "\" / \"" << t << '"';
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "String Cannot Be Null Or Empty");
        }
    }
}

} // namespace
