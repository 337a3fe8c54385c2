/*
 * Decodes UTF-8 one code point per call: the lead byte gives the length and the top bits, the
 * continuation bytes add six bits apiece, and the finished value is range-checked.
 */
#include "platform/ui/Utf8.h"

namespace Platform::Utf8 {

char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t codepoint = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    } else {
        ++i;
        return kReplacementCharacter;
    }
    // Must precede the loop, which would otherwise read past the end.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return kReplacementCharacter;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stepping over the lead alone lets the next byte be read afresh: C3 41 gives U+FFFD,
            // then "A".
            ++i;
            return kReplacementCharacter;
        }
        // For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(length);
    const bool overlong = codepoint < kSmallest[length];
    const bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
    return overlong || surrogate || codepoint > 0x10FFFF ? kReplacementCharacter : codepoint;
}

} // namespace Platform::Utf8
