#pragma once

#include <string>
#include <string_view>

// Pieces of C++ source text made from authoring data, for the data model generator.
namespace Vornkit::Assembly::Persistence::detail {

// `text` as a C++ string literal that reads back byte for byte: quotes, backslashes and control
// characters are escaped (control characters as three-digit octal, so a following digit can never
// join the escape). Other bytes, UTF-8 included, stand as they are.
std::string QuoteString(std::string_view text);

// Whether `text` is a C++ identifier of ASCII letters, digits and underscores, not starting with
// a digit.
bool IsIdentifier(std::string_view text);
// Identifiers joined by "::", optionally starting with "::" ("Vornkit::Assembly::Persistence").
bool IsQualifiedIdentifier(std::string_view text);

// `text` without leading and trailing blanks (spaces, tabs, line breaks).
std::string_view TrimBlanks(std::string_view text);

} // namespace Vornkit::Assembly::Persistence::detail
