#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/DataFileError.h"

namespace Platform::JsonFile {
namespace {
struct DepthExceeded {};
} // namespace

nlohmann::json Read(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataFileError(displayName, "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), displayName);
}

nlohmann::json Parse(const std::string& text, const std::string& displayName) {
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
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

std::string Child(const std::string& path, const std::string& key) { return path + "." + key; }

std::string Index(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

} // namespace Platform::JsonFile
