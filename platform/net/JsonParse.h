#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Platform {

// Deep nesting is legal JSON, but copying or printing a document recurses once per level and
// overflows the stack within a few thousand: documents from outside are refused past this depth.
inline constexpr int kDefaultMaxJsonDepth = 128;

// Parses outside text as JSON. Throws JsonError naming `source` when the text is not JSON or
// nests arrays and objects deeper than maxDepth.
nlohmann::json ParseJson(std::string_view text, std::string_view source, int maxDepth = kDefaultMaxJsonDepth);

// The JSON type name used in messages: "object", "array", "string", "number", "boolean", "null".
const char* JsonTypeName(const nlohmann::json& value);

} // namespace Platform
