/*
 * Checks that component types and the settings record can describe their own fields with kinds and
 * defaults, and that the editor writes shipped files back unchanged. The description tests look
 * types up by name in one ComponentFields object bound to the fixture's engine, and a null answer
 * means the type has no description. Two of them compare against expectations written here, a
 * third gathers type and field names from the shipped JSON and looks those up. The last test needs
 * no engine fixture: it saves copies of the files through an editor session and compares bytes.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "TextFiles.h"
#include "_Game/Scripts/Game/GameStartup.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/FieldReader.h"
#include "platform/editor/ComponentFields.h"
#include "platform/editor/EditorSession.h"

namespace {

using Kind = Platform::FieldDescription::Kind;
using testing::ElementsAre;

// The game's types registered, as the editor finds them.
class ComponentFieldsTest : public TestSupport::EngineFixture {
protected:
    // This body runs after fields_ is constructed, so the types are registered when fields_
    // already holds the engine. That works because the lookups come later, inside the tests.
    ComponentFieldsTest() { Tossmark::GameStartup::Prepare(GetEngine()); }

    // Throws rather than returning null, so a misspelt or removed name fails the test with that
    // name in the message. The reference points into the list that fields_ handed out.
    const Platform::FieldDescription& Field(const std::string& type, const std::string& name) {
        const auto* fields = fields_.Of(type);
        if (fields == nullptr) throw std::logic_error("no fields for " + type);
        for (const auto& field : *fields) {
            if (field.name == name) return field;
        }
        throw std::logic_error(type + " has no field " + name);
    }

    Platform::ComponentFields fields_{GetEngine()};
};

TEST_F(ComponentFieldsTest, RealComponentsDescribeTheirFieldsInReadingOrderWithKindsAndDefaults) {
    std::vector<std::string> zone;
    for (const auto& field : *fields_.Of("TableValueView")) zone.push_back(field.name);
    // ElementsAre checks count and order too, so adding, removing or moving a field of this type
    // means changing this list.
    EXPECT_THAT(zone, ElementsAre("isNextStep", "value", "animator", "dollarParticles", "nextStepParticles"));

    struct Case {
        const char* type;
        const char* field;
        Kind kind;
        nlohmann::json defaultValue;
    };
    const Case cases[] = {
        {"TableValueView", "isNextStep", Kind::Bool, false},
        {"TableValueView", "value", Kind::Integer, 0},
        {"ComputerPlayerController", "throwAngle", Kind::Vec2, nlohmann::json::array({0, 0})},
        {"ComputerPlayerController", "rollContainer", Kind::ObjectReference, nullptr},
        {"Light", "color", Kind::Color, "#FFF5D6FF"},
        {"Text", "text", Kind::Text, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const auto& field = Field(c.type, c.field);
        EXPECT_EQ(field.kind, c.kind);
        // Two different nulls meet here: a null pointer would mean no default was described, while
        // rollContainer has a default whose JSON value is null.
        ASSERT_NE(field.defaultValue, nullptr);
        // JSON numbers compare by value across integer and float, so [0, 0] also matches a default
        // of [0.0, 0.0].
        EXPECT_EQ(*field.defaultValue, c.defaultValue);
    }
    EXPECT_EQ(Field("ComputerPlayerController", "rollContainer").referenceType, "Transform");
    const auto& alignment = Field("Text", "alignment");
    EXPECT_EQ(alignment.kind, Kind::Enum);
    // Asks for one name rather than the whole list, so the enum can gain values without breaking
    // the test.
    EXPECT_THAT(alignment.enumNames, testing::Contains("MiddleCenter"));
    // An unknown type gives null, not an empty list; the walk over the shipped files below skips
    // types on that answer.
    EXPECT_EQ(fields_.Of("NoSuchComponent"), nullptr);
}

TEST_F(ComponentFieldsTest, ASettingsRecordDescribesItsNestedRecordsAndLists) {
    // Puts a description under the name "Settings", so Field finds it just as it finds a component
    // type. The reader runs on a blank Settings made for the call, which is why the defaults below
    // are those of an unfilled record.
    fields_.AddRecord("Settings", [](Platform::FieldReader& reader) { Tossmark::Settings().ReadFields(reader); });
    const auto& camera = Field("Settings", "cameraModel");
    ASSERT_EQ(camera.kind, Kind::Record);
    std::vector<std::string> cameraFields;
    for (const auto& field : camera.fields) cameraFields.push_back(field.name);
    EXPECT_THAT(cameraFields, ElementsAre("offset", "angle", "smoothTime", "updateMode"));
    EXPECT_EQ(camera.fields.back().kind, Kind::Enum);
    ASSERT_NE(camera.fields.back().defaultValue, nullptr);
    // An enum's default is held as its name, not as a number.
    EXPECT_EQ(*camera.fields.back().defaultValue, "LateFrame");

    const auto& steps = Field("Settings", "playerStepThrowModels");
    ASSERT_EQ(steps.kind, Kind::List);
    // A list has a single entry in its fields, the description of its element. If that element is
    // a record, the record's own fields lie one level deeper, so the first one here is
    // fields[0].fields[0].
    ASSERT_EQ(steps.fields.size(), 1u);
    EXPECT_EQ(steps.fields[0].kind, Kind::Record);
    EXPECT_EQ(steps.fields[0].fields[0].name, "step");
    EXPECT_EQ(steps.fields[0].fields[0].kind, Kind::Integer);
    // Read after the fields a blank record refuses (empty template paths): still described.
    EXPECT_EQ(Field("Settings", "rollTrailPrefab").kind, Kind::Text);
}

using TestSupport::ReadText;

// Every component type the shipped scenes and templates use describes itself (a blank one made and
// dropped again without harm), and every field a file gives it is among the described ones, but for
// readers whose fields follow another field's value.
TEST_F(ComponentFieldsTest, EveryComponentTypeOfTheShippedFilesDescribesTheFieldsTheFilesGiveIt) {
    std::map<std::string, std::set<std::string>> used;
    // A std::function, because the lambda calls itself by name.
    const std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& value) {
        if (value.is_object()) {
            // A component is recognised by shape alone: a string "type", an object "fields" and no
            // more than three keys. {"type": "Light", "fields": {"color": "#FFFFFFFF"}} has two
            // keys and adds "color" under Light; the same object with four keys adds nothing.
            // Empty "fields" leave no entry for the type, as the map is touched only inside the
            // loop.
            if (value.contains("type") && value["type"].is_string() && value.contains("fields") &&
                value["fields"].is_object() && value.size() <= 3) {
                for (const auto& [name, field] : value["fields"].items()) used[value["type"]].insert(name);
            }
            // Goes on into the members of a match too, so components nested in another's fields
            // are found.
            for (const auto& [key, member] : value.items()) collect(member);
        } else if (value.is_array()) {
            for (const auto& element : value) collect(element);
        }
    };
    for (const char* folder : {"_Game/Scenes", "_Game/Prefabs"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(Platform::DataFolderLocator::Find() / folder)) {
            if (entry.path().extension() == ".json") collect(nlohmann::json::parse(ReadText(entry.path())));
        }
    }
    // With nothing collected, the loop below would pass without checking anything.
    ASSERT_GE(used.size(), 10u);
    for (const auto& [type, names] : used) {
        SCOPED_TRACE(type);
        const auto* fields = fields_.Of(type);
        if (fields == nullptr) continue; // an installer's type, read by its context
        // A mesh filter reads its shape's measures after its "primitive": a blank one describes the
        // choice of shape, and the inspector shows the measures the file gives from their values.
        if (type == "MeshFilter") {
            EXPECT_EQ(fields->front().name, "primitive");
            continue;
        }
        for (const std::string& name : names) {
            // Checked in one direction: a described field that no file uses is fine.
            EXPECT_TRUE(std::any_of(fields->begin(), fields->end(), [&](const auto& f) { return f.name == name; }))
                << name;
        }
    }
}

TEST(EditorFilesTest, EveryShippedSceneTemplateAndSettingsFileOpenedInTheEditorAndSavedIsByteIdentical) {
    const TestSupport::TempFolder folder;
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(Platform::DataFolderLocator::Find() / "_Game")) {
        if (entry.path().extension() != ".json") continue;
        // The running number keeps files of the same name from different folders apart in the one
        // flat folder.
        const std::filesystem::path copy = folder.Path() / ("file" + std::to_string(++files) + ".json");
        std::filesystem::copy_file(entry.path(), copy);
        // The session works on the copy, so the shipped file stays as it was and serves as the
        // expected text.
        Platform::EditorSession session(copy, entry.path().filename().string());
        session.Save();
        EXPECT_EQ(ReadText(copy), ReadText(entry.path())) << entry.path();
    }
    EXPECT_GE(files, 20) << "the scenes, templates and settings were not found";
}

} // namespace
