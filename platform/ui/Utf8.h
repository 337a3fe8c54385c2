#pragma once

#include <cstddef>
#include <string_view>

namespace Platform::Utf8 {

// What malformed input decodes to.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the UTF-8 sequence at text[i] and advances i past it; a malformed sequence (a bad lead
// or continuation byte, a cut-off end, an overlong form, a surrogate, beyond U+10FFFF) yields
// U+FFFD and advances one byte. `i` must be below text.size().
char32_t NextCodepoint(std::string_view text, std::size_t& i);

} // namespace Platform::Utf8
