#pragma once
// Internal to library/tools: texts as the 16-bit code units that the text helpers count and compare.

#include <string>
#include <string_view>

namespace Vornkit::Assembly::Miscellaneous::Helpers::detail {

// The UTF-16 code units of a UTF-8 text: ASCII maps one to one; a character beyond U+FFFF becomes a
// surrogate pair (two units). A byte that is not part of valid UTF-8 becomes the lone unit
// 0xDC00 + byte, so distinct invalid bytes stay distinct and nothing is dropped.
std::u16string ToUtf16(std::string_view utf8);

// Whether a code unit is a Unicode decimal digit (general category Nd), and its value 0-9.
bool IsDecimalDigit(char16_t unit);
int DecimalDigitValue(char16_t unit);

} // namespace Vornkit::Assembly::Miscellaneous::Helpers::detail
