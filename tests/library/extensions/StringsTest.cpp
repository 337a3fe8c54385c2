#include "library/extensions/Strings.h"

#include <gtest/gtest.h>

namespace {

using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Strings;

TEST(StringsTest, SubstringAfterLastIndexOf) {
    struct Case {
        const char* text;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"Levels/Level3", "/", "Level3"},
        {"a/b/c", "/", "c"},
        {"abc", "/", "abc"},     // absent: the whole text
        {"abc", "/xyz/", "abc"}, // absent and longer: still the whole text
        {"ab", "abcd", "ab"},    // longer than the text
        {"a/b/", "/", ""},       // at the very end
        {"x::y::z", "::", "z"},  // a separator of several characters
        {"abc", "", ""},         // empty separator: found at the very end
        {"", "/", ""},
        {"Ébène/Été", "/", "Été"}, // UTF-8 text stays whole
        {"näïve", "ï", "ve"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Strings::SubstringAfterLastIndexOf(c.text, c.separator), c.expected)
            << '"' << c.text << "\" after \"" << c.separator << '"';
    }
}

} // namespace
