/*
 * Builds the JSON form of an event, with shared fields first and then those of its kind.
 */
#include "platform/services/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

namespace Platform {

nlohmann::json AnalyticsEvent::ToJson() const {
    nlohmann::json json = {{"session", session}, {"seq", sequence}, {"time", realTime}};
    if (kind == Kind::Progression) {
        json["type"] = "progression";
        json["status"] = ProgressionStatusName(status);
        json["levels"] = levels;
    } else {
        json["type"] = "custom";
        json["name"] = name;
        // Dereferenced unchecked, so properties must not be null; its default from NoProperties
        // ensures that for events that set none.
        json["properties"] = *properties;
    }
    return json;
}

std::shared_ptr<const nlohmann::json> AnalyticsEvent::NoProperties() {
    static const auto none = std::make_shared<const nlohmann::json>(nlohmann::json::object());
    return none;
}

} // namespace Platform
