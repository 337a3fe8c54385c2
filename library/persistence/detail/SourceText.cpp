/*
 * Helpers for writing C++ source text and for testing pieces of it. They work byte by byte with
 * explicit ASCII ranges instead of the locale-dependent character functions, so the same input
 * gives the same answer everywhere.
 */
#include "library/persistence/detail/SourceText.h"

namespace Vornkit::Assembly::Persistence::detail {
namespace {

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Writes the byte as three octal digits, taken from its top two bits and then two groups of three:
// 0x1B becomes \033.
void AppendOctalEscape(std::string& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + ((byte >> 6) & 7));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

} // namespace

std::string QuoteString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        // Compared as unsigned, because where char is signed the bytes of UTF-8 sequences are
        // negative and would fall under the 0x20 test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    AppendOctalEscape(out, byte);
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

bool IsIdentifier(std::string_view text) {
    if (text.empty() || !IsIdentifierStart(text.front())) return false;
    for (const char c : text) {
        if (!IsIdentifierPart(c)) return false;
    }
    return true;
}

// Checks one segment per pass. For "A::B", "A" is tested, three characters are dropped and "B"
// ends the loop. "A::" leaves an empty last segment, which IsIdentifier refuses, as it does the
// ":B" left from "A:::B".
bool IsQualifiedIdentifier(std::string_view text) {
    if (text.starts_with("::")) text.remove_prefix(2);
    while (true) {
        const std::size_t separator = text.find("::");
        if (!IsIdentifier(text.substr(0, separator))) return false;
        if (separator == std::string_view::npos) return true;
        text.remove_prefix(separator + 2);
    }
}

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace Vornkit::Assembly::Persistence::detail
