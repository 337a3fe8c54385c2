/*
 * Checks the pieces of C++ source that a variable description produces: type, field and event
 * names, the default as a literal, and the statements that load, save and clear it. One table
 * pairs descriptions with their exact output, another pairs bad descriptions with the expected
 * exception. A Variable can be constructed with bad content; it is refused only when a method
 * needs the faulty part. The last test compiles the two name macros used in those statements and
 * checks the keys they give.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/persistence/NameOf.h"
#include "library/persistence/Variable.h"

namespace {

using namespace Vornkit::Assembly::Persistence;

// A variable, the key prefix to build with, and the text expected from each method. The three
// statements are written without their indentation, which the test adds.
struct BuilderCase {
    Variable variable;
    std::string prefix;
    std::string typeString;
    std::string fieldName;
    std::string eventName;
    std::string literal;
    std::string load;
    std::string save;
    std::string clear;
};

TEST(VariableTest, BuildsTheStatementsOfEachType) {
    // The statements come ready indented by 12 blanks, the depth of a method body in a class
    // inside a namespace.
    const std::string indent(12, ' ');
    // Blanks around a number or a flag are dropped and the case of a flag is ignored: " True "
    // becomes true. A flag is loaded as an integer compared with 1, so its fallback is 1 or 0. In
    // strings the control character 1 comes out as \001: an octal escape ends after three digits,
    // while a hexadecimal one would take in any hex digits that follow.
    const std::vector<BuilderCase> cases = {
        {Variable(Types::Int, "Coins", "10"), "", "int", "coins", "CoinsChange", "10",
         "SetCoins(Store().GetInt(VORNKIT_NAMEOF(Coins), 10));", "Store().SetInt(VORNKIT_NAMEOF(Coins), coins);",
         "Store().DeleteKey(VORNKIT_NAMEOF(Coins));"},
        {Variable(Types::Int, "Coins", "-7"), "Game_", "int", "coins", "CoinsChange", "-7",
         R"(SetCoins(Store().GetInt(VORNKIT_PREFIXED_NAMEOF("Game_", Coins), -7));)",
         R"(Store().SetInt(VORNKIT_PREFIXED_NAMEOF("Game_", Coins), coins);)",
         R"(Store().DeleteKey(VORNKIT_PREFIXED_NAMEOF("Game_", Coins));)"},
        {Variable(Types::Float, "Volume", " 0.75 "), "", "float", "volume", "VolumeChange", "0.75",
         "SetVolume(Store().GetFloat(VORNKIT_NAMEOF(Volume), 0.75));",
         "Store().SetFloat(VORNKIT_NAMEOF(Volume), volume);", "Store().DeleteKey(VORNKIT_NAMEOF(Volume));"},
        {Variable(Types::Float, "Speed", "2"), "P", "float", "speed", "SpeedChange", "2",
         R"(SetSpeed(Store().GetFloat(VORNKIT_PREFIXED_NAMEOF("P", Speed), 2));)",
         R"(Store().SetFloat(VORNKIT_PREFIXED_NAMEOF("P", Speed), speed);)",
         R"(Store().DeleteKey(VORNKIT_PREFIXED_NAMEOF("P", Speed));)"},
        {Variable(Types::Bool, "SoundOn", " True "), "", "bool", "soundOn", "SoundOnChange", "true",
         "SetSoundOn(Store().GetInt(VORNKIT_NAMEOF(SoundOn), 1) == 1);",
         "Store().SetInt(VORNKIT_NAMEOF(SoundOn), soundOn ? 1 : 0);", "Store().DeleteKey(VORNKIT_NAMEOF(SoundOn));"},
        {Variable(Types::Bool, "X", "FALSE"), "Game_", "bool", "x", "XChange", "false",
         R"(SetX(Store().GetInt(VORNKIT_PREFIXED_NAMEOF("Game_", X), 0) == 1);)",
         R"(Store().SetInt(VORNKIT_PREFIXED_NAMEOF("Game_", X), x ? 1 : 0);)",
         R"(Store().DeleteKey(VORNKIT_PREFIXED_NAMEOF("Game_", X));)"},
        {Variable(Types::String, "PlayerName", R"(say "hi" \ now)"), "", "string", "playerName", "PlayerNameChange",
         R"("say \"hi\" \\ now")",
         R"(SetPlayerName(Store().GetString(VORNKIT_NAMEOF(PlayerName), "say \"hi\" \\ now"));)",
         "Store().SetString(VORNKIT_NAMEOF(PlayerName), playerName);",
         "Store().DeleteKey(VORNKIT_NAMEOF(PlayerName));"},
        // A prefix is text too: a quote in it must not end the literal.
        {Variable(Types::String, "y", "line\nbreak\x01"), "a\"b\\", "string", "y", "yChange", R"("line\nbreak\001")",
         R"(Sety(Store().GetString(VORNKIT_PREFIXED_NAMEOF("a\"b\\", y), "line\nbreak\001"));)",
         R"(Store().SetString(VORNKIT_PREFIXED_NAMEOF("a\"b\\", y), y);)",
         R"(Store().DeleteKey(VORNKIT_PREFIXED_NAMEOF("a\"b\\", y));)"},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.variable.Name() + " with prefix '" + c.prefix + "'");
        EXPECT_EQ(c.variable.TypeString(), c.typeString);
        EXPECT_EQ(c.variable.FieldName(), c.fieldName);
        EXPECT_EQ(c.variable.EventName(), c.eventName);
        EXPECT_EQ(c.variable.DefaultValueLiteral(), c.literal);
        EXPECT_EQ(c.variable.GetLoadStatement(c.prefix), indent + c.load);
        EXPECT_EQ(c.variable.GetSaveStatement(c.prefix), indent + c.save);
        EXPECT_EQ(c.variable.ClearInPrefs(c.prefix), indent + c.clear);
        // The key itself is the plain prefix and name; quoting is needed only where they appear in
        // source text.
        EXPECT_EQ(c.variable.StoreKey(c.prefix), c.prefix + c.variable.Name());
    }
}

TEST(VariableTest, AcceptsTheNumberFormsThatCppReadsAsTheAuthorMeantThem) {
    // Both ends of the int range belong to it. The text is kept as written, sign included, so "+5"
    // stays "+5".
    for (const char* text : {"0", "-0", "+5", "2147483647", "-2147483648"}) {
        EXPECT_EQ(Variable(Types::Int, "N", text).DefaultValueLiteral(), text);
    }
    // The point may come first or last, and an f or F may follow a number that has a point.
    for (const char* text : {"1", "1.5f", "-.5", "3.", "1e3", "2.5E-3F", "-3.4e38"}) {
        EXPECT_EQ(Variable(Types::Float, "F", text).DefaultValueLiteral(), text);
    }
}

// One bad variable, the method to call on it, and the exception and part of the message it must
// lead to.
struct FailureCase {
    const char* what;
    Variable variable;
    std::function<void(const Variable&)> build;
    // Tells which catch block is the right one, as a type cannot be stored in the table directly.
    enum { OutOfRange, InvalidArgument } expected;
    const char* message;
};

TEST(VariableTest, RefusesBadTypesNamesAndDefaults) {
    // The cast makes a value outside the four known types, which the type names in JSON could not
    // produce.
    const Variable unknownType(static_cast<Types>(7), "Coins", "1");
    const Variable badBool(Types::Bool, "SoundOn", "yes");
    // Each lambda calls a single method, so the table can show that the same fault is found on
    // different ways in: the bad flag default fails both as a literal and inside the load
    // statement.
    const auto load = [](const Variable& v) { v.GetLoadStatement("P"); };
    const auto save = [](const Variable& v) { v.GetSaveStatement("P"); };
    const auto literal = [](const Variable& v) { v.DefaultValueLiteral(); };
    const auto field = [](const Variable& v) { v.FieldName(); };
    // "010" is refused because C++ would read it as octal 8, and "1f" because the suffix needs a
    // point or an exponent. 2147483648 is one past the largest int, and 1e39 lies above the
    // largest float, about 3.4e38. Names and defaults such as "a);x(" would add code of their own
    // to the generated statements.
    const std::vector<FailureCase> cases = {
        {"unknown type, load", unknownType, load, FailureCase::OutOfRange, "type 7 is none of"},
        {"unknown type, save", unknownType, save, FailureCase::OutOfRange, "type 7 is none of"},
        {"bool default, literal", badBool, literal, FailureCase::InvalidArgument, "\"yes\" is not a boolean"},
        {"bool default, load", badBool, load, FailureCase::InvalidArgument, "\"yes\" is not a boolean"},
        {"empty name, field", Variable(Types::Int, "", "1"), field, FailureCase::InvalidArgument, "name is empty"},
        {"empty name, event", Variable(Types::Int, "", "1"), [](const Variable& v) { v.EventName(); },
         FailureCase::InvalidArgument, "name is empty"},
        {"blank in name", Variable(Types::Int, "Coin s", "1"), save, FailureCase::InvalidArgument, "not an identifier"},
        {"code in name", Variable(Types::Int, "a);x(", "1"), load, FailureCase::InvalidArgument, "not an identifier"},
        {"digit first", Variable(Types::Int, "1up", "1"), field, FailureCase::InvalidArgument, "not an identifier"},
        {"octal-looking int", Variable(Types::Int, "N", "010"), load, FailureCase::InvalidArgument,
         "not a decimal integer"},
        {"int past range", Variable(Types::Int, "N", "2147483648"), literal, FailureCase::InvalidArgument,
         "within the range of int"},
        {"fraction for int", Variable(Types::Int, "N", "1.5"), literal, FailureCase::InvalidArgument,
         "not a decimal integer"},
        {"code for int", Variable(Types::Int, "N", "1); Boom("), load, FailureCase::InvalidArgument,
         "not a decimal integer"},
        {"empty int", Variable(Types::Int, "N", ""), literal, FailureCase::InvalidArgument, "not a decimal integer"},
        {"float past range", Variable(Types::Float, "F", "1e39"), load, FailureCase::InvalidArgument,
         "within the range of float"},
        {"suffix without point", Variable(Types::Float, "F", "1f"), literal, FailureCase::InvalidArgument,
         "not a decimal number"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.build(c.variable);
            ADD_FAILURE() << "no failure";
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(c.expected, FailureCase::OutOfRange);
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(c.expected, FailureCase::InvalidArgument);
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        }
    }
    // The save statement does not use the default, so a bad default does not stop it.
    EXPECT_NO_THROW(badBool.GetSaveStatement(""));
}

// Uses the macros inside a class, as the generated models do. Coins() is there to be named; the
// number it returns plays no part.
struct Named {
    int Coins() const { return 0; }
    std::string Key() const { return VORNKIT_NAMEOF(Coins); }
    // The prefix is a string literal and the member a bare name; together they give the key
    // "Game_Coins".
    std::string PrefixedKey() const { return VORNKIT_PREFIXED_NAMEOF("Game_", Coins); }
};

TEST(NameOfTest, NamesAMemberOfTheEnclosingClassWithItsPrefix) {
    EXPECT_EQ(Named().Key(), "Coins");
    EXPECT_EQ(Named().PrefixedKey(), "Game_Coins");
}

} // namespace
