#include "platform/core/JsonLayoutDocument.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/JsonFile.h"

namespace Platform {

namespace {

std::string Escaped(const std::string& key) {
    std::string out;
    for (const char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace

// Walks text already known to be valid JSON and notes where every value starts and ends.
class JsonLayoutDocument::Scanner {
public:
    Scanner(const std::string& text, std::map<std::string, Span>& spans) : text_(text), spans_(spans) {}

    void Value(const std::string& pointer) {
        SkipSpace();
        Span span;
        span.begin = at_;
        if (text_[at_] == '{') {
            span.isObject = true;
            Object(pointer, span);
        } else if (text_[at_] == '[') {
            Array(pointer);
        } else if (text_[at_] == '"') {
            String();
        } else {
            while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos)
                ++at_;
        }
        span.end = at_;
        spans_[pointer] = span;
    }

private:
    void Object(const std::string& pointer, Span& span) {
        ++at_;
        for (SkipSpace(); text_[at_] != '}'; SkipSpace()) {
            if (text_[at_] == ',') {
                ++at_;
                span.separatorBegin = at_;
                span.hasSeparator = true;
                continue;
            }
            span.lastMemberBegin = at_;
            span.hasMembers = true;
            const std::size_t keyBegin = at_;
            String();
            const std::string key = nlohmann::json::parse(text_.substr(keyBegin, at_ - keyBegin)).get<std::string>();
            SkipSpace();
            ++at_; // ':'
            span.lastMember = pointer + "/" + Escaped(key);
            Value(span.lastMember);
        }
        ++at_;
    }

    void Array(const std::string& pointer) {
        ++at_;
        int index = 0;
        for (SkipSpace(); text_[at_] != ']'; SkipSpace()) {
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            Value(pointer + "/" + std::to_string(index++));
        }
        ++at_;
    }

    void String() {
        for (++at_; text_[at_] != '"'; ++at_) {
            if (text_[at_] == '\\') ++at_;
        }
        ++at_;
    }

    void SkipSpace() {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
    }

    const std::string& text_;
    std::map<std::string, Span>& spans_;
    std::size_t at_ = 0;
};

JsonLayoutDocument::JsonLayoutDocument(std::string text, std::string displayName)
    : text_(std::move(text)), displayName_(std::move(displayName)) {
    JsonFile::Parse(text_, displayName_); // the errors of every data file, with the byte position
    Index();
}

JsonLayoutDocument JsonLayoutDocument::Load(const std::filesystem::path& file, const std::string& displayName) {
    return JsonLayoutDocument(JsonFile::ReadText(file, displayName), displayName);
}

void JsonLayoutDocument::Index() {
    spans_.clear();
    Scanner(text_, spans_).Value("");
}

nlohmann::json JsonLayoutDocument::Value() const { return JsonFile::Parse(text_, displayName_); }

std::string JsonLayoutDocument::Inline(const nlohmann::json& value) {
    if (value.is_object()) {
        std::string out = "{";
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) out += ", ";
            out += nlohmann::json(it.key()).dump() + ": " + Inline(it.value());
        }
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i > 0 ? ", " : "") + Inline(value[i]);
        return out + "]";
    }
    return value.dump();
}

void JsonLayoutDocument::Replace(std::size_t begin, std::size_t end, const std::string& text) {
    text_.replace(begin, end - begin, text);
    Index();
}

void JsonLayoutDocument::Set(const std::string& pointer, const nlohmann::json& value) {
    if (const auto it = spans_.find(pointer); it != spans_.end()) {
        Replace(it->second.begin, it->second.end, Inline(value));
        return;
    }
    const auto slash = pointer.rfind('/');
    if (slash == std::string::npos) throw std::invalid_argument("'" + pointer + "' is not a JSON pointer");
    const std::string key = nlohmann::json::json_pointer(pointer).back();
    AddMember(pointer.substr(0, slash), key, value);
}

void JsonLayoutDocument::AddMember(const std::string& parent, const std::string& key, const nlohmann::json& value) {
    const auto it = spans_.find(parent);
    if (it == spans_.end() || !it->second.isObject) {
        throw std::invalid_argument(displayName_ + ": no object at '" + parent + "' to add '" + key + "' to");
    }
    const Span& object = it->second;
    const std::string member = nlohmann::json(key).dump() + ": " + Inline(value);
    if (!object.hasMembers) {
        Replace(object.begin, object.end, "{" + member + "}");
        return;
    }
    // The new member follows the last one, with the spacing that comes before that one.
    const std::string separator =
        object.hasSeparator ? text_.substr(object.separatorBegin, object.lastMemberBegin - object.separatorBegin) : " ";
    const std::size_t after = spans_.at(object.lastMember).end;
    Replace(after, after, "," + separator + member);
}

void JsonLayoutDocument::Save(const std::filesystem::path& file) const {
    const std::filesystem::path partial = file.string() + ".saving";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text_;
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("cannot save '" + file.string() + "': the file could not be written");
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error("cannot save '" + file.string() + "': " + error.message());
    }
}

} // namespace Platform
