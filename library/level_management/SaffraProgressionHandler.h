#pragma once

#include "library/level_management/AbstractProgressionHandler.h"

namespace Vornkit::NonAssembly::LevelManagement::Controller {

// A progression handler that reports nothing, for builds without the publisher's services.
class SaffraProgressionHandler : public AbstractProgressionHandler {
public:
    void OnLevelProgression(Assembly::LevelManagement::AbstractLevel& /*level*/,
                            Platform::ProgressionStatus /*progressionStatus*/) override {}
    void OnDesignEvent(const std::string& /*eventName*/) override {}
    void OnDesignEvent(const std::string& /*eventName*/,
                       const std::map<std::string, nlohmann::json>& /*value*/) override {}
};

} // namespace Vornkit::NonAssembly::LevelManagement::Controller
