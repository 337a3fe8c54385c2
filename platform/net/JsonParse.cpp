/*
 * Parses JSON text under a nesting limit and reports both the library's errors and its own depth
 * stop as a JsonError naming the source.
 */
#include "platform/net/JsonParse.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/JsonError.h"

namespace Platform {
namespace {

// A type of its own, so the depth stop can be caught apart from the library's exceptions.
struct TooDeep {};

} // namespace

nlohmann::json ParseJson(std::string_view text, std::string_view source, int maxDepth) {
    // Runs during parsing, so text nested too deep is abandoned on the spot. With maxDepth 1, [1]
    // opens at depth 0 and passes; the inner array of [[1]] opens at depth 1 and throws.
    const auto limitDepth = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        // `depth` counts the containers already open around this one.
        if (opens && depth >= maxDepth) throw TooDeep{};
        // Keeps the value; false would drop it from the document.
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const TooDeep&) {
        throw JsonError(std::string(source) + " is not readable JSON: nested deeper than " + std::to_string(maxDepth) +
                        " levels");
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(std::string(source) + " is not readable JSON: " + error.what());
    }
}

const char* JsonTypeName(const nlohmann::json& value) {
    if (value.is_number()) return "number";
    return value.type_name();
}

} // namespace Platform
