#pragma once

#include <string>
#include <variant>

namespace Platform::detail {

// One value of the key-value store. The alternative's index is the type tag kept in the file
// (plus one), so the order of the alternatives is part of the file format.
using StoredValue = std::variant<int, float, std::string>;

} // namespace Platform::detail
