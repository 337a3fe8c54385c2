#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/DataFileError.h"

namespace Platform::JsonFile {
namespace {
struct DepthExceeded {};

// Whether some array or object of the text opens inside more than kMaxDepth others, counted the
// way the parser counts them. Exact for valid JSON; text that is not valid JSON takes the checked
// parse anyway once the quick one fails.
bool OpensTooDeep(const std::string& text) {
    int open = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (open > kMaxDepth) return true;
            ++open;
        } else if (c == '}' || c == ']') {
            --open;
        }
    }
    return false;
}

// The parse with the depth check on every array and object: the one that names the problem.
nlohmann::json ParseChecked(const std::string& text, const std::string& displayName) {
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth > kMaxDepth) {
            throw DepthExceeded{};
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const DepthExceeded&) {
        throw DataFileError(displayName, "", "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const nlohmann::json::parse_error& e) {
        throw DataFileError(displayName, "", "not valid JSON (byte " + std::to_string(e.byte) + ")");
    }
}

} // namespace

std::string ReadText(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataFileError(displayName, "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

nlohmann::json Read(const std::filesystem::path& path, const std::string& displayName) {
    return Parse(ReadText(path, displayName), displayName);
}

nlohmann::json Parse(const std::string& text, const std::string& displayName) {
    // The parser without a callback is several times quicker. It is taken only for text that is
    // not too deep; should it fail, the checked parse runs again to report exactly what it reports.
    if (!OpensTooDeep(text)) {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error&) {
        }
    }
    return ParseChecked(text, displayName);
}

std::string Child(const std::string& path, const std::string& key) { return path + "." + key; }

std::string Index(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

} // namespace Platform::JsonFile
