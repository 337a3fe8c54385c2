/*
 * Builds the fragments of C++ source that a generated data model needs for one variable. The
 * public builders combine a few private helpers: KeyExpression for the store key, SetterCall for
 * assignments and the checked defaults for literals. Validation happens while building, not when
 * the variable is constructed or read, so a bad name or default surfaces as an exception from the
 * first builder that uses it. Loading and resetting both go through the generated setter, whereas
 * saving reads the field directly.
 */
#include "library/persistence/Variable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>
#include <stdexcept>

#include "library/persistence/detail/SourceText.h"
#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Persistence {
namespace {

constexpr std::string_view kIndent = "            ";

std::string Statement(const std::string& body) { return std::string(kIndent) + body + ";"; }

// lowerCase has to be in lower case already, as only text is folded. The cast to unsigned char
// keeps std::tolower defined for bytes above 0x7F, which may be negative as plain char.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerCase[i]) return false;
    }
    return true;
}

// Decimal integers only: a leading zero would make C++ read the text as octal.
const std::regex& IntegerLiteral() {
    static const std::regex pattern(R"([+-]?(0|[1-9][0-9]*))");
    return pattern;
}

// Needs a decimal point or an exponent, with an optional f suffix: "1.", ".5", "2e3" and "1.5f"
// match. Plain "5" does not and is left to IntegerLiteral, so "010" fails both patterns.
const std::regex& DecimalLiteral() {
    static const std::regex pattern(R"([+-]?(([0-9]+\.[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?|[0-9]+[eE][+-]?[0-9]+)[fF]?)");
    return pattern;
}

// Expects text that has already matched IntegerLiteral: it is then not empty, and at most one sign
// leads it. std::from_chars takes a minus but no plus, hence the removal. With a 32-bit int,
// "2147483647" fits and "2147483648" gives a range error.
bool FitsInt(std::string_view text) {
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// strtod stops at an f suffix, so "1.5f" is measured as 1.5. Parsing as double lets "1e39" be seen
// as finite yet above the largest float, while "1e999" becomes infinite and fails the first test.
bool IsFiniteFloat(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

} // namespace

Variable::Variable(Types type, std::string name, std::string defaultValue)
    : type_(type), name_(std::move(name)), defaultValue_(std::move(defaultValue)) {}

// Joins without checking the name, unlike KeyExpression, so this does not throw for a name that
// the source builders reject.
std::string Variable::StoreKey(std::string_view keyPrefix) const { return std::string(keyPrefix) + name_; }

// String leaves the switch and shares the final return. The check beforehand is what stops a
// number outside Types from ending up there and passing as a string; the other switches on the
// type rely on it in the same way.
std::string Variable::TypeString() const {
    RequireKnownType();
    switch (type_) {
        case Types::Int:
            return "int";
        case Types::Float:
            return "float";
        case Types::Bool:
            return "bool";
        case Types::String:
            break;
    }
    return "string";
}

std::string Variable::FieldType() const { return type_ == Types::String ? "std::string" : TypeString(); }

std::string Variable::FieldName() const {
    std::string field = CheckedName();
    // CheckedName has refused an empty name, so front() exists. Only this character changes:
    // "MaxCoins" becomes "maxCoins".
    field.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(field.front())));
    return field;
}

std::string Variable::EventName() const { return CheckedName() + "Change"; }

std::string Variable::DefaultValueLiteral() const {
    RequireKnownType();
    switch (type_) {
        case Types::String:
            return detail::QuoteString(defaultValue_);
        case Types::Bool:
            return ParseBoolDefault() ? "true" : "false";
        case Types::Int:
        case Types::Float:
            break;
    }
    return CheckedNumberDefault();
}

// With prefix "Game_", an Int named Coins and default "10", the line reads
// SetCoins(Store().GetInt(VORNKIT_PREFIXED_NAMEOF("Game_", Coins), 10)); after its indent. The
// default is validated here too, so a bad one stops generation instead of reaching the header.
std::string Variable::GetLoadStatement(std::string_view keyPrefix) const {
    RequireKnownType();
    const std::string key = KeyExpression(keyPrefix);
    switch (type_) {
        case Types::Int:
            return Statement(SetterCall("Store().GetInt(" + key + ", " + CheckedNumberDefault() + ")"));
        case Types::Float:
            return Statement(SetterCall("Store().GetFloat(" + key + ", " + CheckedNumberDefault() + ")"));
        case Types::Bool:
            // Bools are kept as integers, so the default is passed as 1 or 0 and the result
            // compared with 1. A stored integer other than 1 therefore loads as false.
            // GetSaveStatement must keep writing the same two numbers.
            return Statement(SetterCall("Store().GetInt(" + key + ", " + (ParseBoolDefault() ? "1" : "0") + ") == 1"));
        case Types::String:
            break;
    }
    return Statement(SetterCall("Store().GetString(" + key + ", " + detail::QuoteString(defaultValue_) + ")"));
}

std::string Variable::GetSaveStatement(std::string_view keyPrefix) const {
    RequireKnownType();
    const std::string key = KeyExpression(keyPrefix);
    const std::string field = FieldName();
    switch (type_) {
        case Types::Int:
            return Statement("Store().SetInt(" + key + ", " + field + ")");
        case Types::Float:
            return Statement("Store().SetFloat(" + key + ", " + field + ")");
        case Types::Bool:
            return Statement("Store().SetInt(" + key + ", " + field + " ? 1 : 0)");
        case Types::String:
            break;
    }
    return Statement("Store().SetString(" + key + ", " + field + ")");
}

std::string Variable::ClearInPrefs(std::string_view keyPrefix) const {
    return Statement("Store().DeleteKey(" + KeyExpression(keyPrefix) + ")");
}

std::string Variable::GetResetStatement() const { return Statement(SetterCall(DefaultValueLiteral())); }

void Variable::ReadFields(Platform::FieldReader& fields) {
    // The record spells the type as text, and this table maps it to the enumerator. A new type
    // needs an entry here, a case in the switches and a wider range in RequireKnownType.
    fields.ReadEnum("type", type_,
                    {{"Int", Types::Int}, {"Float", Types::Float}, {"Bool", Types::Bool}, {"String", Types::String}});
    fields("name", name_)("defaultValue", defaultValue_);
}

// Compares against the first and last enumerators, which works as long as the values of Types stay
// contiguous from Int to String.
void Variable::RequireKnownType() const {
    const auto value = static_cast<std::int32_t>(type_);
    if (value < static_cast<std::int32_t>(Types::Int) || value > static_cast<std::int32_t>(Types::String)) {
        throw std::out_of_range("variable '" + name_ + "': type " + std::to_string(value) +
                                " is none of Int, Float, Bool, String");
    }
}

const std::string& Variable::CheckedName() const {
    if (name_.empty()) throw std::invalid_argument("a variable's name is empty");
    if (!detail::IsIdentifier(name_)) {
        throw std::invalid_argument("variable name " + detail::QuoteString(name_) +
                                    " is not an identifier (letters, digits and '_', not starting with a digit)");
    }
    return name_;
}

bool Variable::ParseBoolDefault() const {
    const std::string_view text = detail::TrimBlanks(defaultValue_);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    throw std::invalid_argument("variable '" + name_ + "': default " + detail::QuoteString(defaultValue_) +
                                " is not a boolean (true or false)");
}

// Returns the author's spelling, trimmed but not reformatted, so " 1.50f " gives "1.50f". The
// regex runs before the range test, which depends on its shape guarantees. Float also accepts
// integer text such as "5". Whatever is not Int is judged as Float, so callers must rule out Bool
// and String first.
std::string Variable::CheckedNumberDefault() const {
    const std::string text(detail::TrimBlanks(defaultValue_));
    const bool isInt = type_ == Types::Int;
    const bool valid = isInt ? std::regex_match(text, IntegerLiteral()) && FitsInt(text)
                             : (std::regex_match(text, IntegerLiteral()) || std::regex_match(text, DecimalLiteral())) &&
                                   IsFiniteFloat(text);
    if (!valid) {
        throw std::invalid_argument("variable '" + name_ + "': default " + detail::QuoteString(defaultValue_) +
                                    (isInt ? " is not a decimal integer within the range of int"
                                           : " is not a decimal number within the range of float"));
    }
    return text;
}

// The name goes in unquoted because the macro needs a member to check, while the prefix is quoted
// as a string literal. Without a prefix the shorter macro is used.
std::string Variable::KeyExpression(std::string_view keyPrefix) const {
    const std::string& name = CheckedName();
    if (keyPrefix.empty()) return "VORNKIT_NAMEOF(" + name + ")";
    return "VORNKIT_PREFIXED_NAMEOF(" + detail::QuoteString(keyPrefix) + ", " + name + ")";
}

std::string Variable::SetterCall(const std::string& argument) const {
    return "Set" + CheckedName() + "(" + argument + ")";
}

} // namespace Vornkit::Assembly::Persistence
