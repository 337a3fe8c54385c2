/*
 * Tests editing JSON files while keeping their layout. A document is loaded as text, changed
 * through JSON pointers and written back, and the checks cover both sides: the parsed value must
 * have the edit, and the text must be untouched everywhere else. The shipped data files serve as
 * input as well as small made-up ones, so the first two tests need the game's data folder to be
 * found. Saving is also tested when it fails halfway.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "platform/core/DataFileError.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/JsonLayoutDocument.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Line ends are dropped, so a missing newline at the end of the text would not show up here.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of `after` that differ from `before` (same line count expected).
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    const auto a = TextLines(before);
    const auto b = TextLines(after);
    EXPECT_EQ(a.size(), b.size());
    std::vector<std::string> changed;
    // The size check above does not stop the test, so the loop is bounded by both lists.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) changed.push_back(b[i]);
    }
    return changed;
}

TEST(JsonLayoutDocumentTest, EveryShippedSceneTemplateAndSettingsFileSavedUneditedIsByteIdentical) {
    const TestSupport::TempFolder folder;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolderLocator::Find() / "_Game")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string original = ReadText(entry.path());
        const JsonLayoutDocument document = JsonLayoutDocument::Load(entry.path(), entry.path().filename().string());
        const std::filesystem::path saved = folder.Path() / "saved.json";
        document.Save(saved);
        // Text is compared, not parsed values, so spacing, key order and number formatting all
        // have to survive.
        EXPECT_EQ(ReadText(saved), original) << entry.path();
    }
    // Without a minimum the loop would also pass on a folder with no JSON files in it.
    EXPECT_GE(files, 20) << "the scenes, templates and settings were not found";
}

// An edit of a real level changes its line alone; the document read back has the edit and
// nothing else changed.
TEST(JsonLayoutDocumentTest, AnEditChangesOnlyItsLine) {
    const std::filesystem::path level = DataFolderLocator::Find() / "_Game/Scenes/Levels/Level01.json";
    const std::string original = ReadText(level);
    JsonLayoutDocument document = JsonLayoutDocument::Load(level, "Level01.json");
    const std::string ground = "/objects/0/children/1";
    // Stops the test if the level has been rearranged, since the edits below would then land on
    // some other object.
    ASSERT_EQ(document.Value().at(nlohmann::json::json_pointer(ground + "/name")), "Ground");

    document.Set(ground + "/position/1", -0.75);
    document.Set(ground + "/layer", "Table");
    // The expected value is built from the original text by the JSON library alone, independently
    // of the document's own editing.
    nlohmann::json expected = nlohmann::json::parse(original);
    expected[nlohmann::json::json_pointer(ground + "/position/1")] = -0.75;
    expected[nlohmann::json::json_pointer(ground + "/layer")] = "Table";
    EXPECT_EQ(document.Value(), expected);
    // Changed lines come in file order, so the layer is listed first although it was set second.
    // The other two numbers of the position keep their form.
    EXPECT_THAT(ChangedLines(original, document.Text()),
                testing::ElementsAre(R"(          "layer": "Table",)", R"(          "position": [0, -0.75, 0],)"));
}

// One edit: the text before, the place and value to set, and the whole text expected after.
struct AddedCase {
    const char* name;
    std::string before;
    std::string pointer;
    nlohmann::json value;
    std::string after;
};

// A new field goes after its siblings, spaced as they are: inline objects stay on their line,
// one field a line stays one field a line.
TEST(JsonLayoutDocumentTest, AnAddedFieldFollowsItsSiblingsInTheirLayout) {
    // In a JSON pointer "~1" stands for a slash, so "/fields/a~1b" creates the key "a/b". In the
    // last case the old object is replaced whole, and its uneven spacing goes with it.
    const AddedCase cases[] = {
        {"inline", R"({"fields": {"a": 1}})", "/fields/b", {1, 2}, R"({"fields": {"a": 1, "b": [1, 2]}})"},
        {"one a line", "{\n  \"a\": 1,\n  \"b\": 2\n}\n", "/c", "x",
         "{\n  \"a\": 1,\n  \"b\": 2,\n  \"c\": \"x\"\n}\n"},
        {"empty", R"({"fields": {}})", "/fields/a~1b", nlohmann::json{{"x", 1}}, R"({"fields": {"a/b": {"x": 1}}})"},
        {"replaced object", R"({"a": {"b": 1,   "c": 2}})", "/a", nlohmann::json{{"d", true}}, R"({"a": {"d": true}})"},
    };
    for (const AddedCase& c : cases) {
        JsonLayoutDocument document(c.before, "case.json");
        document.Set(c.pointer, c.value);
        EXPECT_EQ(document.Text(), c.after) << c.name;
    }
    JsonLayoutDocument document(R"({"a": [1]})", "case.json");
    // A path that cannot be followed is refused; the missing steps are not created inside an
    // array.
    EXPECT_THROW(document.Set("/a/x/y", 1), std::invalid_argument);
    EXPECT_THROW(document.Set("/a/x", 1), std::invalid_argument) << "an array has no fields";
    EXPECT_THAT([] { JsonLayoutDocument("{\"a\": ", "broken.json"); },
                testing::ThrowsMessage<DataFileError>(HasSubstr("broken.json: not valid JSON")));
}

TEST(JsonLayoutDocumentTest, AFailedSaveSaysSoLeavesTheFileWholeAndKeepsTheEdits) {
    const TestSupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "Level.json";
    std::ofstream(file) << R"({"a": 1})";
    JsonLayoutDocument document = JsonLayoutDocument::Load(file, "Level.json");
    document.Set("/a", 2);
    // A folder where the file's temporary copy would go cannot be replaced by a file.
    std::filesystem::create_directory(file.string() + ".saving");
    // The file inside keeps the folder from being empty, so it cannot be removed or replaced as an
    // empty one could.
    std::ofstream(file.string() + ".saving/x") << "";
    EXPECT_THAT([&] { document.Save(file); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(file.string())));
    EXPECT_EQ(ReadText(file), R"({"a": 1})");
    // The edit is still in memory after the failure, so the same document can be saved again once
    // the obstacle is gone.
    EXPECT_EQ(document.Text(), R"({"a": 2})");
    std::filesystem::remove_all(file.string() + ".saving");
    document.Save(file);
    EXPECT_EQ(ReadText(file), R"({"a": 2})");
}

} // namespace
