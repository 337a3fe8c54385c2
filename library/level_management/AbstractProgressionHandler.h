#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/services/ProgressionStatus.h"

namespace Platform {
class DiContainer;
}

namespace Vornkit::Assembly::LevelManagement {
class AbstractLevel;
class AbstractLevelManagementController;
} // namespace Vornkit::Assembly::LevelManagement

namespace Vornkit::NonAssembly::LevelManagement::Controller {

// Receives the start, completion and failure of every level, and free-form design events, for the
// publisher's analytics.
class AbstractProgressionHandler : public Platform::Component, public Platform::Injectable {
public:
    // The level management controller, which injects this handler in turn, is looked up on first
    // use through the injecting context.
    void Inject(Platform::Injector& injector) override;

    virtual void OnLevelProgression(Assembly::LevelManagement::AbstractLevel& level,
                                    Platform::ProgressionStatus progressionStatus) = 0;
    virtual void OnDesignEvent(const std::string& eventName) = 0;
    // `value`: the event's properties.
    virtual void OnDesignEvent(const std::string& eventName, const std::map<std::string, nlohmann::json>& value) = 0;

    // The name with every run of characters outside A-Z, a-z and 0-9 replaced by one "_".
    static std::string GetSafeLevelName(std::string_view levelName);

protected:
    // Throws MissingBindingError when no controller is bound, std::logic_error when the injecting
    // context is gone.
    Assembly::LevelManagement::AbstractLevelManagementController& LevelManagementController();

private:
    std::weak_ptr<Platform::DiContainer> container_;
    Platform::Ref<Assembly::LevelManagement::AbstractLevelManagementController> levelManagementController_;
};

} // namespace Vornkit::NonAssembly::LevelManagement::Controller
