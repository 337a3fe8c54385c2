/*
 * Forwards level progression and design events to the analytics sink of the handler's engine,
 * looking the sink up on each call instead of keeping it.
 */
#include "library/level_management/PelloryProgressionHandler.h"

#include <nlohmann/json.hpp>

#include "library/level_management/AbstractLevel.h"
#include "platform/core/Application.h"
#include "platform/services/AnalyticsSink.h"

namespace Vornkit::NonAssembly::LevelManagement::Controller {

void PelloryProgressionHandler::OnLevelProgression(Assembly::LevelManagement::AbstractLevel& level,
                                                   Platform::ProgressionStatus progressionStatus) {
    // The version comes first and the level second; the formatted name goes through
    // GetSafeLevelName before it is sent.
    Platform::AnalyticsSink::Of(GetEngine())
        .TrackProgression(progressionStatus, {Platform::Application::Version(),
                                              GetSafeLevelName(level.LevelNameAndProgressionFormatted())});
}

void PelloryProgressionHandler::OnDesignEvent(const std::string& eventName) {
    Platform::AnalyticsSink::Of(GetEngine()).TrackCustomEvent(eventName);
}

void PelloryProgressionHandler::OnDesignEvent(const std::string& eventName,
                                              const std::map<std::string, nlohmann::json>& value) {
    // Made an object explicitly because a default json value is null, which is what an empty map
    // would otherwise send.
    nlohmann::json properties = nlohmann::json::object();
    for (const auto& [key, property] : value) properties[key] = property;
    Platform::AnalyticsSink::Of(GetEngine()).TrackCustomEvent(eventName, std::move(properties));
}

} // namespace Vornkit::NonAssembly::LevelManagement::Controller
