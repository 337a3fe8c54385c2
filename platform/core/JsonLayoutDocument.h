#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

// A JSON data file edited the way its designers wrote it: the text is kept byte for byte, and an
// edit replaces only the text of the value it changes (or adds one member next to its siblings, in
// their layout), so that unknown fields, field order, indentation and line breaks stay as they are
// and a file saved unedited is byte-identical. Values are named by JSON pointers ("/objects/0/name").
class JsonLayoutDocument {
public:
    // Throws DataFileError naming `displayName` when the text is not valid JSON.
    JsonLayoutDocument(std::string text, std::string displayName);
    static JsonLayoutDocument Load(const std::filesystem::path& file, const std::string& displayName);

    const std::string& Text() const { return text_; }
    nlohmann::json Value() const;
    bool Has(const std::string& pointer) const { return spans_.count(pointer) != 0; }

    // Replaces the value at `pointer`; a missing member of an existing object is added after its last
    // member. Containers are written on one line ({"a": 1, "b": [2, 3]}), as the files write small
    // ones. Throws std::invalid_argument for a pointer whose parent is missing or not an object.
    void Set(const std::string& pointer, const nlohmann::json& value);

    // Inserts `elementText` (JSON text, written as given) into the array at `arrayPointer` before its
    // element `index` (index == size appends), with the spacing its neighbours have. Throws
    // std::invalid_argument for a missing array, an index past the end or text that is not JSON.
    void Insert(const std::string& arrayPointer, std::size_t index, const std::string& elementText);
    // Removes the array element at `pointer` ("/objects/0/children/2") with its separator.
    void Remove(const std::string& pointer);
    // The text of the value at `pointer` as written in the file; throws std::invalid_argument when absent.
    std::string TextOf(const std::string& pointer) const;
    // The number of elements of the array at `pointer`, 0 when there is none.
    std::size_t SizeOf(const std::string& pointer) const;

    // Writes the text to a file next to `file`, then puts it in its place, so that a failed save
    // (a read-only folder, a full disk) leaves the old file whole. Throws std::runtime_error naming
    // the file; the document keeps its edits either way.
    void Save(const std::filesystem::path& file) const;

    // `value` as the shortest decimal that reads back as the same float (0.3, not
    // 0.30000001192092896); whole numbers as integers, as the files write them.
    static nlohmann::json Number(float value);

    // `value` on one line in the files' style.
    static std::string Inline(const nlohmann::json& value);

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool isObject = false;
        bool isArray = false;
        std::size_t size = 0;            // elements of an array
        std::size_t lastMemberBegin = 0; // the last member's key, for objects with members
        std::string lastMember;          // its pointer
        std::size_t separatorBegin = 0;  // just after the comma before the last member, if any
        bool hasMembers = false;
        bool hasSeparator = false;
    };
    class Scanner;

    void Index();
    void AddMember(const std::string& parent, const std::string& key, const nlohmann::json& value);
    void Replace(std::size_t begin, std::size_t end, const std::string& text);
    const Span& ArraySpan(const std::string& pointer) const;
    // The blank run just before `at` (a line break and indentation, or a space).
    std::string SpaceBefore(std::size_t at) const;

    std::string text_;
    std::string displayName_;
    std::map<std::string, Span> spans_; // by JSON pointer; "" is the whole document
};

} // namespace Platform
