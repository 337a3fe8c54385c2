/*
 * Tests a relative path on its text alone, without touching the disk, and joins it to the folder
 * when no rule is broken. Both public calls share the one test, so they agree.
 */
#include "platform/core/DataPath.h"

#include <stdexcept>
#include <string_view>

namespace Platform::DataPath {
namespace {

const char* Problem(const std::string& relative) {
    if (relative.empty()) return "is empty";
    if (relative.front() == '/') return "is absolute";
    // "C:a" must go too: on Windows, joining a path with another drive would discard the folder.
    if (relative.size() >= 2 && relative[1] == ':') return "names a drive";
    for (const char c : relative) {
        if (c == '\\') return "contains a backslash";
        // Plain char may be signed; without the cast, UTF-8 bytes above 0x7F would count as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20) return "contains a control character";
    }
    std::string_view rest(relative);
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // Catches "a//b" and also "a/", whose last segment is empty.
        if (segment.empty()) return "has an empty segment";
        if (segment == "." || segment == "..") return "steps out of its folder";
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return nullptr;
}

} // namespace

bool IsSafe(const std::string& relative) { return Problem(relative) == nullptr; }

std::filesystem::path Resolve(const std::filesystem::path& folder, const std::string& relative) {
    if (const char* problem = Problem(relative)) {
        // Show the path without control characters so the message itself stays readable.
        std::string shown;
        for (const char c : relative) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        throw std::invalid_argument("data path '" + shown + "' " + problem);
    }
    return folder / relative;
}

} // namespace Platform::DataPath
