/*
 * Pins down the order given to names that mix letters and digits: runs of digits compare by value,
 * other text first without case and then with lowercase ahead. The same object works as a
 * less-than predicate for the standard sorts and, through Compare, as a three-way comparison of
 * texts or untyped values. Since sorting needs a consistent order, the last test tries all triples
 * of a mixed list.
 */
#include "library/miscellaneous/AlphanumComparer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <any>
#include <random>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using Vornkit::Assembly::Miscellaneous::Comparers::AlphanumComparer;

// The tests rely on the sign of a result, not its size: 7 becomes 1 - 0 = 1 and -7 becomes 0 - 1 =
// -1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(AlphanumComparerTest, SortsNamesWithNumbersByValue) {
    std::vector<std::string> names{"Level10", "Level2", "Level1"};
    std::sort(names.begin(), names.end(), AlphanumComparer{});
    EXPECT_THAT(names, ElementsAre("Level1", "Level2", "Level10"));
}

TEST(AlphanumComparerTest, ComparesChunkByChunk) {
    struct Case {
        const char* x;
        const char* y;
        int sign;
    };
    const Case cases[] = {
        {"a7", "a007", 0}, // leading zeros do not count
        {"a", "a1", -1},   // a prefix chunk for chunk comes first
        {"x10", "x9", 1},
        {"Item9", "Item10", -1},
        {"", "", 0},
        {"", "a", -1},
        {"abc", "abd", -1},
        {"a", "B", -1}, // without case first
        {"a", "A", -1}, // then lowercase first
        {"Level2b", "Level2a", 1},
        {"1", "a", -1},                      // a digit chunk meets a letter chunk: text order
        {"99999999999", "100000000000", -1}, // beyond 32 bits, still by value
        {"v\xD9\xA3", "v3", 0},              // an Arabic-Indic three is a digit of value 3
        {"v\xD9\xA3", "v12", -1},
    };
    const AlphanumComparer comparer;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " vs " + c.y);
        EXPECT_EQ(Sign(comparer.Compare(std::string_view(c.x), std::string_view(c.y))), c.sign);
        // Swapping the arguments must flip the sign; rows that expect 0 must be equal both ways.
        EXPECT_EQ(Sign(comparer.Compare(std::string_view(c.y), std::string_view(c.x))), -c.sign);
    }
}

// A std::string and a non-null C string both count as text and may be mixed, as the last check
// shows. A number, an empty any or a null pointer on either side gives 0.
TEST(AlphanumComparerTest, AnythingButTwoTextsCountsAsEqual) {
    const AlphanumComparer comparer;
    EXPECT_EQ(comparer.Compare(std::any(std::string("abc")), std::any(5)), 0);
    EXPECT_EQ(comparer.Compare(std::any(), std::any(std::string("abc"))), 0);
    EXPECT_EQ(comparer.Compare(std::any(static_cast<const char*>(nullptr)), std::any("abc")), 0);
    EXPECT_LT(comparer.Compare(std::any(std::string("Level2")), std::any("Level10")), 0);
}

TEST(AlphanumComparerTest, SortingMixedNamesIsAConsistentOrder) {
    // std::sort misbehaves on an inconsistent order; check transitivity over a mixed set.
    std::vector<std::string> names{"a1", "A1",  "a01", "a10", "a",  "b",  "B2", "_x", "1a", "\xD9\xA0\xD9\xA7x",
                                   "7x", "a1b", "a1B", "",    "z9", "Z10"};
    const AlphanumComparer comparer;
    for (const auto& a : names) {
        for (const auto& b : names) {
            for (const auto& c : names) {
                const int ab = Sign(comparer.Compare(a, b));
                const int bc = Sign(comparer.Compare(b, c));
                if (ab <= 0 && bc <= 0) {
                    ASSERT_LE(Sign(comparer.Compare(a, c)), 0) << a << " <= " << b << " <= " << c;
                }
            }
        }
    }
    // The fixed seed repeats the same shuffle on each run. Names that compare equal, such as "a1"
    // and "a01", may end up in either order, which is_sorted accepts.
    std::mt19937 shuffle(1);
    std::shuffle(names.begin(), names.end(), shuffle);
    std::stable_sort(names.begin(), names.end(), comparer);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), comparer));
}

} // namespace
