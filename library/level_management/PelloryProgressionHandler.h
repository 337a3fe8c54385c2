#pragma once

#include "library/level_management/AbstractProgressionHandler.h"

namespace Vornkit::NonAssembly::LevelManagement::Controller {

// Reports to the engine's analytics sink: a progression event with the application's version and
// the level's safe formatted name (1.2.0 and i_007_Level_5), and custom events.
class PelloryProgressionHandler : public AbstractProgressionHandler {
public:
    void OnLevelProgression(Assembly::LevelManagement::AbstractLevel& level,
                            Platform::ProgressionStatus progressionStatus) override;
    // A custom event without properties.
    void OnDesignEvent(const std::string& eventName) override;
    void OnDesignEvent(const std::string& eventName, const std::map<std::string, nlohmann::json>& value) override;
};

} // namespace Vornkit::NonAssembly::LevelManagement::Controller
