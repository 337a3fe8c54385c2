#include "platform/services/AnalyticsEvent.h"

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
        json["properties"] = properties;
    }
    return json;
}

} // namespace Platform
