#include "platform/core/JsonFile.h"

#include <fstream>
#include <vector>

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

// Where the parser is, as a JSON path: one frame per open array (the index of the element being
// read) or object (the key of the value being read). Values the parser rejects itself (a number
// out of range) get the path of the value too, as the readers' errors do.
class ParsePosition {
public:
    void Track(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
                frames_.push_back({false, 0, {}});
                break;
            case Event::array_start:
                frames_.push_back({true, 0, {}});
                break;
            case Event::key:
                frames_.back().key = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                CountElement();
                break;
            case Event::value:
                CountElement();
                break;
        }
    }

    std::string Path() const {
        std::string path = "$";
        for (const Frame& frame : frames_) path = frame.array ? Index(path, frame.count) : Child(path, frame.key);
        return path;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t count = 0;
        std::string key;
    };

    void CountElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }

    std::vector<Frame> frames_;
};

// nlohmann's own text after its "[json.exception.out_of_range.406] " tag.
std::string WithoutTag(const char* message) {
    const std::string text = message;
    const std::size_t end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

// The parse with the depth check on every array and object: the one that names the problem.
nlohmann::json ParseChecked(const std::string& text, const std::string& displayName) {
    ParsePosition position;
    auto limitDepth = [&position](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth > kMaxDepth) {
            throw DepthExceeded{};
        }
        position.Track(event, parsed);
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const DepthExceeded&) {
        throw DataFileError(displayName, "", "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const nlohmann::json::parse_error& e) {
        throw DataFileError(displayName, "", "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception& e) {
        throw DataFileError(displayName, position.Path(), WithoutTag(e.what()));
    }
}

} // namespace

std::string ReadText(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataFileError(displayName, "", "cannot be opened");
    // Block by block: copying the stream buffer into a string stream goes character by character,
    // slow above all in the web build's libc++.
    constexpr std::size_t kBlock = 64 * 1024;
    std::string text;
    std::size_t size = 0;
    do {
        text.resize(size + kBlock);
        in.read(text.data() + size, static_cast<std::streamsize>(kBlock));
        size += static_cast<std::size_t>(in.gcount());
    } while (in);
    text.resize(size);
    return text;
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
        } catch (const nlohmann::json::exception&) {
        }
    }
    return ParseChecked(text, displayName);
}

std::shared_ptr<const nlohmann::json> ParseShared(const std::string& text, const std::string& displayName) {
    return std::make_shared<const nlohmann::json>(Parse(text, displayName));
}

std::string Child(const std::string& path, const std::string& key) {
    std::string child = path;
    AppendChild(child, key);
    return child;
}

std::string Index(const std::string& path, std::size_t index) {
    std::string element = path;
    AppendIndex(element, index);
    return element;
}

void AppendChild(std::string& path, std::string_view key) { path.append(".").append(key); }

void AppendIndex(std::string& path, std::size_t index) { path.append("[").append(std::to_string(index)).append("]"); }

} // namespace Platform::JsonFile
