/*
 * Turns JSON models into C++ header text and searches that text for the expected pieces; the
 * headers are not compiled here. Each test goes through Generate(), which parses the JSON and
 * hands the model to the generator. The success tests match exact indentation and line breaks, so
 * a change of layout breaks them as well as a change of content. The failure test compares a part
 * of the exception's message.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "library/persistence/DataModelGenerator.h"

namespace {

using namespace Vornkit::Assembly::Persistence;
using testing::HasSubstr;
using testing::Not;

// With an empty namespaceName the namespace comes from the folders of outputFilePath:
// "Game/Save/SaveModel" gives the namespace Game::Save and the class SaveModel. "M.json" is the
// name that failure messages start with.
std::string Generate(const std::string& json, const std::string& namespaceName = "") {
    return DataModelGenerator::Generate(PersistenceDataModel::Parse(json, "M.json"), {"M.json", namespaceName});
}

TEST(DataModelGeneratorTest, WritesTheClassWithItsBasesAndOneSetOfMembersPerVariable) {
    const std::string header = Generate(R"({"outputFilePath": "Game/Save/SaveModel", "storeKeyPrefix": "S_",
        "qualifiedInheritences": ["Vornkit::Assembly::Persistence::AbstractDataModel", "::Game::IThing"],
        "includes": ["game/IThing.h"],
        "variables": [{"type": "Int", "name": "Coins", "defaultValue": "3"},
                      {"type": "String", "name": "Nick", "defaultValue": "a\"b"}]})");
    // This include appears although the model does not list it; "game/IThing.h" comes from the
    // model's own list.
    EXPECT_THAT(header, HasSubstr("#include \"library/persistence/AbstractDataModel.h\"\n"));
    EXPECT_THAT(header, HasSubstr("#include \"game/IThing.h\"\n"));
    EXPECT_THAT(header, HasSubstr("namespace Game::Save {\n"));
    EXPECT_THAT(header, HasSubstr("    class SaveModel : public Vornkit::Assembly::Persistence::AbstractDataModel, "
                                  "public ::Game::IThing {\n"));
    EXPECT_THAT(header, HasSubstr("        Platform::Event<int> CoinsChange;\n"));
    // A string is passed to its event and returned from its getter by const reference, an int by
    // value.
    EXPECT_THAT(header, HasSubstr("        Platform::Event<const std::string&> NickChange;\n"));
    EXPECT_THAT(header, HasSubstr("        int Coins() const { return coins; }\n        void SetCoins(int value) {\n"));
    EXPECT_THAT(header, HasSubstr("        const std::string& Nick() const { return nick; }\n"));
    // The expected statements are built with Variable itself. This test thus covers their place
    // and order in OnLoad(), while their exact text is left to the tests of Variable.
    EXPECT_THAT(header, HasSubstr("        void OnLoad() override {\n" +
                                  Variable(Types::Int, "Coins", "3").GetLoadStatement("S_") + "\n" +
                                  Variable(Types::String, "Nick", "a\"b").GetLoadStatement("S_") + "\n        }\n"));
    EXPECT_THAT(header, HasSubstr(Variable(Types::Int, "Coins", "3").GetSaveStatement("S_") + "\n"));
    // Clearing first deletes the stored key, then sets the default through the setter, so that
    // subscribers hear of the change.
    EXPECT_THAT(header,
                HasSubstr(Variable(Types::Int, "Coins", "3").ClearInPrefs("S_") + "\n            SetCoins(3);\n"));
    // The default a"b has to be escaped again for the header, or its quote would end the literal
    // early.
    EXPECT_THAT(header, HasSubstr("        int coins = 3;\n        std::string nick = \"a\\\"b\";\n"));
    // Only Coins can be a panel option.
    EXPECT_THAT(header, HasSubstr("options.AddInteger(name, \"SaveModel\","));
    EXPECT_THAT(header, HasSubstr("options.Remove(VORNKIT_PREFIXED_NAMEOF(\"SaveModel.\", Coins));"));
    // Nick is a string, so it gets no option and there must be nothing to remove for it either.
    EXPECT_THAT(header, Not(HasSubstr("options.Remove(VORNKIT_PREFIXED_NAMEOF(\"SaveModel.\", Nick));")));
}

TEST(DataModelGeneratorTest, LeavesTheDebugOptionsOutWhenAskedOrWhenNoVariableCanBeOne) {
    const std::string bases = R"("qualifiedInheritences": ["Vornkit::Assembly::Persistence::AbstractDataModel"])";
    // Two ways to the same result: the first model turns the options off although its Int could be
    // one, the second leaves them on but has only a String. OnCreate must go too, so neither
    // header may contain it.
    for (const std::string& json :
         {R"({"outputFilePath": "A/M", "generateDebugOptions": false, )" + bases +
              R"(, "variables": [{"type": "Int", "name": "N", "defaultValue": "1"}]})",
          R"({"outputFilePath": "A/M", )" + bases + R"(, "variables": [{"type": "String", "name": "T"}]})"}) {
        const std::string header = Generate(json);
        EXPECT_THAT(header, Not(HasSubstr("DebugOptions")));
        EXPECT_THAT(header, Not(HasSubstr("OnCreate")));
    }
}

TEST(DataModelGeneratorTest, TakesTheNamespaceGivenOverTheFolders) {
    const std::string json =
        R"({"outputFilePath": "_Game/Scripts/Persistence/DataModel", "qualifiedInheritences": ["Base"]})";
    EXPECT_THAT(Generate(json), HasSubstr("namespace _Game::Scripts::Persistence {\n"));
    // The given namespace replaces all the folders; it is not put in front of them or after them.
    EXPECT_THAT(Generate(json, "Tossmark::Persistence"), HasSubstr("namespace Tossmark::Persistence {\n"));
}

TEST(DataModelGeneratorTest, StopsOnAModelThatWouldNotMakeSoundSource) {
    const std::string base = R"("qualifiedInheritences": ["Base"])";
    // Pairs of a model and a part of its message. The values are pasted into source, so text that
    // could end a declaration, such as "Base {}; class X : Base", or an include path with a quote
    // and a line break must be refused. A path without a folder, "M", leaves the namespace empty
    // and fails as well. Where a variable is at fault, the message gives its index from 0: "yes"
    // for a Bool in second place is reported at variables[1].
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"outputFilePath": "A/M"})", "M.json: qualifiedInheritences is empty"},
        {R"({"outputFilePath": "A/M", "qualifiedInheritences": ["A.Base"]})",
         "base \"A.Base\" is not a qualified C++ name"},
        {R"({"outputFilePath": "A/M", "qualifiedInheritences": ["Base {}; class X : Base"]})",
         "is not a qualified C++ name"},
        {R"({"outputFilePath": "A/my-model", )" + base + "}", "does not end in a class name"},
        {R"({"outputFilePath": "my-folder/M", )" + base + "}", "namespace \"my-folder\" is not a C++ namespace name"},
        {R"({"outputFilePath": "M", )" + base + "}", "namespace \"\" is not"},
        {R"({"outputFilePath": "A/M", "includes": ["x\"\n#include <y>"], )" + base + "}",
         "is not a plain relative path"},
        {R"({"outputFilePath": "A/M", "includes": ["../secret.h"], )" + base + "}", "is not a plain relative path"},
        {R"({"outputFilePath": "A/M", )" + base +
             R"(, "variables": [{"type": "Int", "name": "N", "defaultValue": "1"}, {"type": "Bool", "name": "On", "defaultValue": "yes"}]})",
         "M.json: variables[1]: variable 'On': default \"yes\" is not a boolean"},
        {R"({"outputFilePath": "A/M", )" + base +
             R"(, "variables": [{"type": "Int", "name": "", "defaultValue": "1"}]})",
         "M.json: variables[0]: a variable's name is empty"},
        {R"({"outputFilePath": "A/M", )" + base +
             R"(, "variables": [{"type": "Int", "name": "N", "defaultValue": "1"}, {"type": "Float", "name": "N", "defaultValue": "1"}]})",
         "variables[1]: the name 'N' is declared twice"},
        {R"({"outputFilePath": "A/M", )" + base +
             R"(, "variables": [{"type": "Int", "name": "Store", "defaultValue": "1"}]})",
         "the name 'Store' is taken by the data model itself"},
    };
    for (const auto& [json, message] : cases) {
        // Adds the model to the output of a failing check, since all cases share the same lines.
        SCOPED_TRACE(json);
        try {
            Generate(json);
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& error) {
            // Only std::invalid_argument is caught. Another exception type would leave the loop
            // and end the test with the later cases not run.
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
    // A given namespace is checked too: "A::" ends in an empty part.
    EXPECT_THROW(Generate(R"({"outputFilePath": "A/M", )" + base + "}", "A::"), std::invalid_argument);
}

} // namespace
