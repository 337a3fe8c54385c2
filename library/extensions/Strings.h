#pragma once

#include <string>
#include <string_view>

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Helpers over texts. Texts are UTF-8; a separator is found by exact (ordinal) comparison, which for
// valid UTF-8 finds the same places as a search over 16-bit code units would.
class Strings {
public:
    // The part of `s` after the last occurrence of `character` (a text of any length): a/b/c after /
    // gives c; a separator at the very end gives an empty text. When `character` does not occur, the
    // whole of `s`; when it is empty, an empty text (it "occurs" at the very end).
    static std::string SubstringAfterLastIndexOf(std::string_view s, std::string_view character);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
