/*
 * Parses text into a shared, read-only JSON document; malformed text throws from the parser.
 */
#include "ParsedJson.h"

#include <nlohmann/json.hpp>

namespace TestSupport {

std::shared_ptr<const nlohmann::json> ParsedJson(std::string_view text) {
    return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
}

} // namespace TestSupport
