#pragma once

#include <string>
#include <string_view>

#include "library/persistence/Types.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Persistence {

// One declared persistent value of a data model: its type, its name and its default as the author
// typed it. The builders below write the pieces of the generated data model's C++ source.
//
// The generated class reaches the store through `Store()` (AbstractDataModel), keeps the value in a
// field named FieldName(), reads it with a getter named exactly Name() and writes it with a setter
// "Set" + Name() that raises EventName() when the value changes. Store keys are written as
// VORNKIT_NAMEOF / VORNKIT_PREFIXED_NAMEOF expressions of the getter, so that renaming the variable
// renames its key and the key is the prefix immediately followed by the name.
//
// Failures: a type outside Types throws std::out_of_range from the statement builders; an empty
// name, or one that is not a C++ identifier, throws std::invalid_argument from every builder that
// writes the name; a default that is not a boolean (Bool), an integer in range (Int) or a finite
// number (Float) throws std::invalid_argument from every builder that writes the default.
class Variable {
public:
    Variable() = default;
    Variable(Types type, std::string name, std::string defaultValue);

    Types Type() const { return type_; }
    void SetType(Types type) { type_ = type; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& DefaultValue() const { return defaultValue_; }

    // The key the value is stored under: `keyPrefix` immediately followed by the name.
    std::string StoreKey(std::string_view keyPrefix) const;

    // The type's name in lower case: "int", "float", "bool" or "string".
    std::string TypeString() const;
    // The C++ type of the generated field: "int", "float", "bool" or "std::string".
    std::string FieldType() const;
    // The name with its first character in lower case (Coins: coins).
    std::string FieldName() const;
    // The name followed by "Change" (Coins: CoinsChange).
    std::string EventName() const;
    // The default as a C++ literal: a string literal (escaped) for String, "true" or "false" for
    // Bool (the text read case-insensitively, surrounding blanks allowed), the text itself without
    // surrounding blanks for Int and Float.
    std::string DefaultValueLiteral() const;

    // One statement line each, indented by twelve blanks and ending in ";":
    // assigns the value read from the store (or the default when the key is absent) through the setter.
    std::string GetLoadStatement(std::string_view keyPrefix) const;
    // writes the field to the store (Bool as the integer 1 or 0).
    std::string GetSaveStatement(std::string_view keyPrefix) const;
    // deletes the variable's key from the store.
    std::string ClearInPrefs(std::string_view keyPrefix) const;
    // sets the value back to its default through the setter.
    std::string GetResetStatement() const;

    void ReadFields(Platform::FieldReader& fields);

private:
    void RequireKnownType() const;
    // The name, checked to be a C++ identifier.
    const std::string& CheckedName() const;
    // The boolean that the default text reads as.
    bool ParseBoolDefault() const;
    // The Int or Float default text without blanks, checked to be a plain literal of that type.
    std::string CheckedNumberDefault() const;
    std::string KeyExpression(std::string_view keyPrefix) const;
    std::string SetterCall(const std::string& argument) const;

    Types type_ = Types::Int;
    std::string name_;
    std::string defaultValue_;
};

} // namespace Vornkit::Assembly::Persistence
