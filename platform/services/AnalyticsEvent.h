#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/ProgressionStatus.h"

namespace Platform {

// One event received by the analytics sink: a level progression (status and progression levels,
// such as the version and the level's name) or a custom event (name and properties).
struct AnalyticsEvent {
    enum class Kind { Progression, Custom };

    Kind kind = Kind::Custom;
    // 1 for the first event of the sink, counting up.
    std::uint64_t sequence = 0;
    // The run that sent it (AnalyticsSink::SessionId), so that the runs appended to one file stay apart.
    std::string session;
    // Real seconds since the engine started, 0 without an engine.
    double realTime = 0.0;
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::vector<std::string> levels;
    std::string name;
    // A JSON object, never null; empty for a custom event without properties and for a progression.
    // Shared because a recorded event never changes: copies of it cost no copy of the JSON.
    std::shared_ptr<const nlohmann::json> properties = NoProperties();

    // The event as written to the analytics file:
    //   {"session":"9f86d081884c7d65","seq":1,"time":2.5,"type":"progression","status":"start",
    //    "levels":["1.2.0","i_007_Level_5"]}
    //   {"session":"9f86d081884c7d65","seq":2,"time":3.0,"type":"custom","name":"tutorial","properties":{"step":2}}
    nlohmann::json ToJson() const;

    // The one empty object that events without properties share.
    static std::shared_ptr<const nlohmann::json> NoProperties();
};

} // namespace Platform
