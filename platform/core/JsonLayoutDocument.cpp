/*
 * Edits JSON as text, guided by a map from JSON pointer to byte range. The constructor validates
 * the text and has Scanner fill the map. Set, Insert and Remove look ranges up there, work out the
 * new text and hand it to Replace, which splices it in and scans the whole document again. Ranges
 * and references taken from the map before an edit no longer hold after it.
 */
#include "platform/core/JsonLayoutDocument.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"

namespace Platform {

namespace {

// Escapes a key as one step of a JSON pointer, where '/' separates steps: "a/b~c" becomes
// "a~1b~0c". Going character by character keeps the '~' of an added "~1" from being escaped again.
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

    // Records the value's range from its first character to just past its last, without the blanks
    // around it. In {"a": [1, 2]} the ranges are "" 0 to 13, "/a" 6 to 12, "/a/0" 7 to 8 and
    // "/a/1" 10 to 11.
    void Value(const std::string& pointer) {
        SkipSpace();
        Span span;
        span.begin = at_;
        if (text_[at_] == '{') {
            span.isObject = true;
            Object(pointer, span);
        } else if (text_[at_] == '[') {
            span.isArray = true;
            span.size = Array(pointer);
        } else if (text_[at_] == '"') {
            String();
        } else {
            // Numbers, true, false and null have no closing mark, so they run to the next
            // delimiter, or to the end of the text when the whole document is one such value.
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
                // Overwritten at each comma, as lastMemberBegin is at each key, so after the loop
                // both describe the last member. In {"a": 1, "b": 2} they are 8 and 9, and the
                // text between them is the one space AddMember repeats.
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

    std::size_t Array(const std::string& pointer) {
        ++at_;
        std::size_t index = 0;
        for (SkipSpace(); text_[at_] != ']'; SkipSpace()) {
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            Value(pointer + "/" + std::to_string(index++));
        }
        ++at_;
        return index;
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
    // Must come before Index: Scanner checks no syntax and would run past the end of broken text.
    // The depth limit applied here also bounds Scanner's recursion.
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

nlohmann::json JsonLayoutDocument::Number(float value) {
    // Whole floats up to here are written without a fraction.
    constexpr float kLargestWhole = 1.0e9f;
    if (value == 0.0f) return 0; // never -0
    // An integer makes the JSON library write 2 where a floating-point value would give 2.0. The
    // size limit keeps the cast well within long long.
    if (std::abs(value) < kLargestWhole && value == std::trunc(value)) return static_cast<long long>(value);
    // The fewest significant digits that read back as the same float (9 always do).
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    // Read as a double, not a float, because the library prints a double's own shortest form. For
    // 0.3f the loop stops at one digit with "0.3", and the double 0.3 prints as 0.3.
    return std::strtod(text, nullptr);
}

// Recurses through containers because dump() alone puts no space after ':' and ','. Members come
// out sorted by key, the order in which nlohmann::json holds them.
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

// Equal begin and end insert, and an empty text deletes. The result must still be valid JSON,
// since Index scans it unchecked. Index also clears spans_, so callers read all they need from it
// before calling.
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
    // Turns the last step back into the plain key: for "/a~1b" the parent is "" and the key "a/b".
    // AddMember then quotes it as JSON.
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
    // Replaces the braces too, so blanks or line breaks inside an empty object go away.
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

// The reference points into spans_ and is good until the next Replace.
const JsonLayoutDocument::Span& JsonLayoutDocument::ArraySpan(const std::string& pointer) const {
    const auto it = spans_.find(pointer);
    if (it == spans_.end() || !it->second.isArray)
        throw std::invalid_argument(displayName_ + ": no array at '" + pointer + "'");
    return it->second;
}

std::string JsonLayoutDocument::SpaceBefore(std::size_t at) const {
    std::size_t begin = at;
    while (begin > 0 && std::string_view(" \t\r\n").find(text_[begin - 1]) != std::string_view::npos) --begin;
    // The first element of [1, 2] has no blank before it; the single space stands in, so that
    // inserting 9 at 0 gives [9, 1, 2].
    return begin == at ? std::string(" ") : text_.substr(begin, at - begin);
}

std::string JsonLayoutDocument::TextOf(const std::string& pointer) const {
    const auto it = spans_.find(pointer);
    if (it == spans_.end()) throw std::invalid_argument(displayName_ + ": nothing at '" + pointer + "'");
    return text_.substr(it->second.begin, it->second.end - it->second.begin);
}

std::size_t JsonLayoutDocument::SizeOf(const std::string& pointer) const {
    const auto it = spans_.find(pointer);
    return it == spans_.end() || !it->second.isArray ? 0 : it->second.size;
}

void JsonLayoutDocument::Insert(const std::string& arrayPointer, std::size_t index, const std::string& elementText) {
    const Span array = ArraySpan(arrayPointer);
    if (index > array.size) {
        throw std::invalid_argument(displayName_ + ": '" + arrayPointer + "' has no element " + std::to_string(index));
    }
    JsonFile::Parse(elementText, displayName_); // refuse text that would break the file
    if (array.size == 0) {
        Replace(array.begin, array.end, "[" + elementText + "]");
        return;
    }
    const auto element = [&](std::size_t i) { return spans_.at(arrayPointer + "/" + std::to_string(i)); };
    if (index == array.size) {
        const Span last = element(array.size - 1);
        Replace(last.end, last.end, "," + SpaceBefore(last.begin) + elementText);
    } else {
        // The new element takes the place of the next one, whose leading blanks are repeated after
        // the comma: 9 inserted at 1 in [1, 2] gives [1, 9, 2].
        const Span next = element(index);
        Replace(next.begin, next.begin, elementText + "," + SpaceBefore(next.begin));
    }
}

void JsonLayoutDocument::Remove(const std::string& pointer) {
    const auto slash = pointer.rfind('/');
    if (slash == std::string::npos) throw std::invalid_argument("'" + pointer + "' is not a JSON pointer");
    const std::string arrayPointer = pointer.substr(0, slash);
    const Span array = ArraySpan(arrayPointer);
    const auto it = spans_.find(pointer);
    if (it == spans_.end()) throw std::invalid_argument(displayName_ + ": nothing at '" + pointer + "'");
    const Span element = it->second;
    const std::size_t index = std::stoul(pointer.substr(slash + 1));
    if (array.size == 1) {
        Replace(array.begin, array.end, "[]");
    } else if (index + 1 < array.size) {
        // The element, its comma and the space up to the next one.
        Replace(element.begin, spans_.at(arrayPointer + "/" + std::to_string(index + 1)).begin, "");
    } else {
        // The last element has no comma after it, so the one before it goes instead: [1, 2, 3]
        // without "/2" is [1, 2].
        Replace(spans_.at(arrayPointer + "/" + std::to_string(index - 1)).end, element.end, "");
    }
}

void JsonLayoutDocument::Save(const std::filesystem::path& file) const {
    const std::filesystem::path partial = file.string() + ".saving";
    {
        // Binary mode keeps line breaks as they are in text_ on Windows too. The enclosing block
        // closes the file before it is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text_;
        // Flushed before the check, as a full disk may show only once buffered bytes are written.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("cannot save '" + file.string() + "': the file could not be written");
        }
    }
    std::error_code error;
    // Replaces an existing file. The overload with an error code lets the partial file be removed
    // before throwing.
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error("cannot save '" + file.string() + "': " + error.message());
    }
}

} // namespace Platform
