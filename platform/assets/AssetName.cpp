/*
 * Judges names purely as text, without touching the disk or an archive. AssetNameProblem returns
 * the reason for a refusal, so callers can either skip a name quietly or, through CheckAssetName,
 * throw with that reason and the quoted name.
 */
#include "platform/assets/AssetName.h"

#include <cstdio>

#include "platform/assets/AssetError.h"

namespace Platform {

std::optional<std::string> AssetNameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.find('\0') != std::string_view::npos) return "it contains a NUL byte";
    if (name.find('\\') != std::string_view::npos) return "it contains a backslash";
    if (name.find(':') != std::string_view::npos) return "it contains ':' (a drive letter or a scheme)";
    if (name.front() == '/') return "it is an absolute path";
    std::size_t start = 0;
    while (true) {
        // Without a further '/', find gives npos and min turns it into the end of the name. For
        // "a/", the second pass starts at 2, the name's size, finds an empty element and refuses
        // the trailing slash.
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view element = name.substr(start, end - start);
        if (element.empty()) return "it has an empty path element";
        if (element == "." || element == "..") return "it has a '" + std::string(element) + "' path element";
        if (end == name.size()) return std::nullopt;
        start = end + 1;
    }
}

std::string QuotedAssetName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test below, so
        // UTF-8 text would be escaped by mistake.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            char escaped[8];
            // A newline becomes the four characters \x0a, which fit the buffer with their
            // terminator.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
    }
    return quoted + "\"";
}

void CheckAssetName(std::string_view name, std::string_view kind) {
    if (const auto problem = AssetNameProblem(name))
        throw AssetError("Refused " + std::string(kind) + " name " + QuotedAssetName(name) + ": " + *problem);
}

} // namespace Platform
