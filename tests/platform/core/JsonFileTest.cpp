/*
 * Tests the reading and parsing of JSON files, mostly through the exact error text, since that is
 * what someone editing a data file gets to see. Small helpers build deeply nested input and turn a
 * parse into a string, which lets the cases be written as tables of input and expected result.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/core/DataFileError.h"
#include "platform/core/JsonFile.h"

namespace {

using namespace Platform;

// Three levels give "[[[]]]".
std::string NestedDocument(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

// Gives "parsed" on success, so good and bad input fit in the same table.
std::string ParseError(const std::string& text) {
    try {
        JsonFile::Parse(text, "F.json");
    } catch (const DataFileError& e) {
        return e.what();
    }
    return "parsed";
}

TEST(JsonFileTest, NestingIsLimitedToItsDepthWhereverTheBracketsStand) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // The outermost bracket does not count towards the limit, so kMaxDepth + 1 arrays pass, but
    // wrapping them in one more object or array is too deep. Byte positions count from 1: in
    // "[1,,]" the second comma is byte 4, and a text of 13 bytes that stops too early is reported
    // at byte 14.
    const Case cases[] = {
        {NestedDocument(JsonFile::kMaxDepth + 1), "parsed"},
        {NestedDocument(JsonFile::kMaxDepth + 2), "F.json: nesting deeper than 64 levels"},
        {R"({"a": )" + NestedDocument(JsonFile::kMaxDepth + 1) + "}", "F.json: nesting deeper than 64 levels"},
        // Brackets inside strings, escaped quotes included, are text.
        {R"(["\"[[", ")" + std::string(100, '[') + R"("])", "parsed"},
        {R"(["\\", )" + NestedDocument(JsonFile::kMaxDepth + 1) + "]", "F.json: nesting deeper than 64 levels"},
        // A syntax error before the deep part is reported as such, one after it is not reached.
        {"[1,,]" + NestedDocument(JsonFile::kMaxDepth + 2), "F.json: not valid JSON (byte 4)"},
        {NestedDocument(JsonFile::kMaxDepth + 2) + "x", "F.json: nesting deeper than 64 levels"},
        {R"({"objects": [)", "F.json: not valid JSON (byte 14)"},
        {"", "F.json: not valid JSON (byte 1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.expected) << c.text;
    // The order of keys does not matter in this comparison, and the bracket inside the string must
    // not upset the nesting count.
    EXPECT_EQ(JsonFile::Parse(R"({"b": [1, "x]"], "a": {"c": null}})", "F.json"),
              nlohmann::json::parse(R"({"a": {"c": null}, "b": [1, "x]"]})"));
}

// A value the parser itself rejects is named by its place, as the readers name theirs.
TEST(JsonFileTest, ANumberOutOfRangeNamesTheFileAndItsPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // These exponents are beyond a double, whose largest value is about 1.8e308. Places count from
    // 0, so "objects[1].position[1]" is the second number in the second object.
    const Case cases[] = {
        {"1e999", "F.json at $: number overflow parsing '1e999'"},
        {R"({"objects": [{"name": "a"}, {"position": [0, -1e999]}]})",
         "F.json at $.objects[1].position[1]: number overflow parsing '-1e999'"},
        {R"({"a": {"b": [[1], [2, 3]], "c": 1e400}})", "F.json at $.a.c: number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.expected) << c.text;
}

TEST(JsonFileTest, ReadTextReturnsTheWholeFileWhateverItsLength) {
    // Files are read in blocks of 64 KiB: lengths around a block's edge, and none.
    TestSupport::TempFolder folder;
    const auto path = folder.Path() / "F.json";
    // 200003 bytes are three full blocks and a rest of 3395.
    for (const std::size_t length : {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, std::size_t{200003}}) {
        std::string text(length, ' ');
        // A block is not a multiple of 26 letters long (65536 leaves 16), so a block lost,
        // repeated or swapped would break the pattern.
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(JsonFile::ReadText(path, "F.json"), text) << length << " bytes";
    }
    EXPECT_THROW(JsonFile::ReadText(folder.Path() / "Missing.json", "Missing.json"), DataFileError);
}

} // namespace
