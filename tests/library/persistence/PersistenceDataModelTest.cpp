/*
 * Parses JSON descriptions of data models, from text and from a file, and checks the fields, the
 * defaults and the error messages. Parsing looks at structure only: field names, JSON types and
 * the known variable types. Names and default values are kept as written, so text that is not
 * valid C++ still gets through at this stage. Bad input ends in a DataFileError that names the
 * file and, if the JSON itself is valid, the path of the field.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "TempFolder.h"
#include "library/persistence/PersistenceDataModel.h"
#include "platform/core/DataFileError.h"

namespace {

using namespace Vornkit::Assembly::Persistence;

TEST(PersistenceDataModelTest, HasItsDefaultsBeforeAnyData) {
    const PersistenceDataModel model;
    // The path gets its ".h" from the model; the JSON field is written without an extension.
    EXPECT_EQ(model.OutputPath(), "_Game/Scripts/Persistence/DataModel.h");
    EXPECT_EQ(model.StoreKeyPrefix(), "");
    EXPECT_TRUE(model.GenerateDebugOptions());
    EXPECT_EQ(model.QualifiedInheritences(), "");
    EXPECT_TRUE(model.Variables().empty());
}

TEST(PersistenceDataModelTest, ReadsItsFieldsAndJoinsTheBasesWithACommaAlone) {
    const PersistenceDataModel model = PersistenceDataModel::Parse(R"({
        "outputFilePath": "Game/Save/SaveModel", "storeKeyPrefix": "Game_", "generateDebugOptions": false,
        "qualifiedInheritences": ["A.Base", "B.IThing"], "includes": ["game/IThing.h"],
        "variables": [{"type": "Bool", "name": "SoundOn", "defaultValue": "True"}, {"type": "String", "name": "Nick"}]})",
                                                                   "SaveModel.json");
    EXPECT_EQ(model.OutputPath(), "Game/Save/SaveModel.h");
    EXPECT_EQ(model.StoreKeyPrefix(), "Game_");
    EXPECT_FALSE(model.GenerateDebugOptions());
    // The bases are joined as they stand, dots included, with no space after the comma.
    EXPECT_EQ(model.QualifiedInheritences(), "A.Base,B.IThing");
    EXPECT_EQ(model.Includes(), std::vector<std::string>{"game/IThing.h"});
    ASSERT_EQ(model.Variables().size(), 2u);
    EXPECT_EQ(model.Variables()[0].Type(), Types::Bool);
    EXPECT_EQ(model.Variables()[0].Name(), "SoundOn");
    // Not turned into a boolean here: the text keeps its capital letter.
    EXPECT_EQ(model.Variables()[0].DefaultValue(), "True");
    EXPECT_EQ(model.Variables()[1].Type(), Types::String);
    // A missing defaultValue is no error but reads as empty text.
    EXPECT_EQ(model.Variables()[1].DefaultValue(), "");
}

TEST(PersistenceDataModelTest, BadDataNamesTheFileAndTheJsonPath) {
    // Paths start at $ and count array entries from 0, so a bad type in the second variable is at
    // $.variables[1].type. Unknown fields are refused, which catches slips such as "storeKeyPrefx"
    // that would otherwise leave the default in force unnoticed. Text that is not JSON has no path
    // to give, and its message has the file name alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"variables": [{"name": "A"}, {"type": "Long"}]})",
         "M.json at $.variables[1].type: expected one of Int, Float, Bool, String"},
        {R"({"variables": [{"type": 2}]})", "M.json at $.variables[0].type: expected one of"},
        {R"({"variables": [{"name": "A", "defaultValue": 5}]})",
         "M.json at $.variables[0].defaultValue: expected a string"},
        {R"({"variables": [{"name": "A", "default": "5"}]})", "M.json at $.variables[0].default: is not a known field"},
        {R"({"storeKeyPrefx": "Game_"})", "M.json at $.storeKeyPrefx: is not a known field"},
        {R"({"qualifiedInheritences": "A.Base"})", "M.json at $.qualifiedInheritences: expected an array"},
        {R"([])", "M.json at $: expected an object"},
        {R"({"variables": [)", "M.json: not valid JSON"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        try {
            PersistenceDataModel::Parse(json, "M.json");
            ADD_FAILURE() << "no failure";
        } catch (const Platform::DataFileError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message));
        }
    }
}

TEST(PersistenceDataModelTest, ReadsAFileAndNamesAMissingOne) {
    TestSupport::TempFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before ReadFile() opens it.
    std::ofstream(folder.Path() / "Model.json") << R"({"storeKeyPrefix": "P_"})";
    // The second argument is the name used in messages, apart from the path that is opened.
    EXPECT_EQ(PersistenceDataModel::ReadFile(folder.Path() / "Model.json", "Model.json").StoreKeyPrefix(), "P_");
    EXPECT_THROW(
        {
            try {
                PersistenceDataModel::ReadFile(folder.Path() / "Missing.json", "Missing.json");
            } catch (const Platform::DataFileError& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr("Missing.json: cannot be opened"));
                // Thrown on after the message check, so that EXPECT_THROW still sees the exception
                // and fails if there was none.
                throw;
            }
        },
        Platform::DataFileError);
}

} // namespace
