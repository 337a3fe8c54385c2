/*
 * Checks how JSON text is turned into a plain struct through a list of named member pointers, and
 * how bad text is refused. The reading tests go through one helper that binds the sample struct's
 * fields, while the failure tests turn the thrown JsonError into its message and look for the
 * source and field in it. The depth tests also call the parser directly, since the nesting cap
 * applies before any field is looked at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/JsonError.h"
#include "platform/net/JsonParse.h"
#include "platform/net/JsonRecord.h"

namespace {

using Platform::JsonError;
using Platform::JsonField;
using Platform::ReadJsonRecord;

// The initialisers differ from what the tests send, so a field left at its default can be told
// from one that was read.
struct Sample {
    std::string name = "default";
    int count = 7;
    double ratio = 0.5;
    bool enabled = false;
    std::vector<int> levels;
    std::uint8_t small = 3;
};

Sample ReadSample(const std::string& text) {
    return ReadJsonRecord<Sample>(text, "http://example.test/sample", JsonField("name", &Sample::name),
                                  JsonField("count", &Sample::count), JsonField("ratio", &Sample::ratio),
                                  JsonField("enabled", &Sample::enabled), JsonField("levels", &Sample::levels),
                                  JsonField("small", &Sample::small));
}

// Returns the JsonError message, or an empty text when reading succeeds. An unexpected success
// therefore fails the callers' searches instead of passing unnoticed. Other exception types are
// not caught and fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        ReadSample(text);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "";
}

// Depth 2 gives "[[]]": valid JSON whose only feature is its nesting.
std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonRecordTest, FillsPresentFieldsByNameAndKeepsDefaultsForMissingOnes) {
    // Covers the edges of acceptance: the integer 2 is taken for a double, 255 is the largest
    // std::uint8_t, and the unknown "extra" is skipped.
    const Sample full = ReadSample(
        R"({"name":"Norway","count":-12,"ratio":2,"enabled":true,"levels":[3,1,2],"small":255,"extra":{"x":1}})");
    EXPECT_EQ(full.name, "Norway");
    EXPECT_EQ(full.count, -12);
    EXPECT_DOUBLE_EQ(full.ratio, 2.0);
    EXPECT_TRUE(full.enabled);
    EXPECT_EQ(full.levels, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(full.small, 255);

    const Sample sparse = ReadSample(R"({"count":1})");
    EXPECT_EQ(sparse.name, "default");
    EXPECT_EQ(sparse.count, 1);
    EXPECT_DOUBLE_EQ(sparse.ratio, 0.5);
    EXPECT_FALSE(sparse.enabled);
    EXPECT_TRUE(sparse.levels.empty());
}

TEST(JsonRecordTest, WrongTypesAreErrorsNamingTheSourceAndTheField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Range is checked against the member's own type: 256 and -1 are valid integers but do not fit
    // std::uint8_t, and 10000000000 exceeds a 32-bit int. Array errors carry the element's
    // zero-based index, so "two" is levels[1].
    const Case cases[] = {
        {R"({"name":42})", "field 'name' must be a string, found number"},
        {R"({"name":null})", "field 'name' must be a string, found null"},
        {R"({"count":540.7})", "field 'count' must be an integer, found number 540.7"},
        {R"({"count":true})", "field 'count' must be an integer, found boolean"},
        {R"({"count":10000000000})", "field 'count' is out of range"},
        {R"({"small":256})", "field 'small' is out of range"},
        {R"({"small":-1})", "field 'small' is out of range"},
        {R"({"enabled":1})", "field 'enabled' must be a boolean, found number"},
        {R"({"ratio":"0.5"})", "field 'ratio' must be a number, found string"},
        {R"({"levels":{"a":1}})", "field 'levels' must be an array, found object"},
        {R"({"levels":[1,"two",3]})", "field 'levels[1]' must be an integer, found string"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_NE(message.find("http://example.test/sample: "), std::string::npos) << c.text << " -> " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
    }
}

TEST(JsonRecordTest, UnreadableBodiesAreErrorsNamingTheSource) {
    const char* const bodies[] = {"", "<html>502 Bad Gateway</html>", R"({"name":"cut)", "[1,2]", "\"text\""};
    for (const char* body : bodies) {
        const std::string message = ErrorOf(body);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(message.rfind("http://example.test/sample", 0), 0u) << body << " -> " << message;
    }
    EXPECT_NE(ErrorOf("[1,2]").find("expected a JSON object, found array"), std::string::npos);
}

TEST(JsonRecordTest, NestingIsCappedAtTheDepthLimit) {
    using Platform::kDefaultMaxJsonDepth;
    // The limit is inclusive: exactly this many levels parse, and one more is refused below.
    EXPECT_NO_THROW(Platform::ParseJson(NestedArrays(kDefaultMaxJsonDepth), "deep.json"));
    try {
        Platform::ParseJson(NestedArrays(kDefaultMaxJsonDepth + 1), "deep.json");
        FAIL() << "one level past the cap was accepted";
    } catch (const JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("deep.json is not readable JSON: nested deeper than 128 levels"),
                  std::string::npos)
            << error.what();
    }
    // Far past the cap the parser stops early instead of building a document that would
    // overflow the stack later.
    EXPECT_THROW(Platform::ParseJson(NestedArrays(200000), "deep.json"), JsonError);
    // The same cap holds when reading a record, even though the deep value belongs to a known
    // field.
    EXPECT_NE(ErrorOf(R"({"levels":)" + NestedArrays(300) + "}").find("nested deeper"), std::string::npos);
}

} // namespace
