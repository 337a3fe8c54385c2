/*
 * Gives progression handlers two shared services: a late lookup of the level controller and a
 * cleaned form of level names. Injection stores only a weak link to the context, and the
 * controller is resolved from it on first need, so a subclass must not ask for the controller
 * until that controller has been built.
 */
#include "library/level_management/AbstractProgressionHandler.h"

#include <stdexcept>

#include "library/level_management/AbstractLevelManagementController.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"

namespace Vornkit::NonAssembly::LevelManagement::Controller {

using Assembly::LevelManagement::AbstractLevelManagementController;

void AbstractProgressionHandler::Inject(Platform::Injector& injector) {
    // Resolving the controller here would go round in a circle: the controller is being made
    // while it asks for this handler.
    container_ = injector.Container().weak_from_this();
}

AbstractLevelManagementController& AbstractProgressionHandler::LevelManagementController() {
    // The reference reads null once the controller is destroyed, so a later call falls through and
    // resolves again instead of using a dead object.
    if (AbstractLevelManagementController* controller = levelManagementController_.Get()) return *controller;
    const std::shared_ptr<Platform::DiContainer> container = container_.lock();
    if (container == nullptr || container->IsDisposed()) {
        throw std::logic_error("AbstractProgressionHandler: the context that made it is gone");
    }
    levelManagementController_ = container->ResolveRef<AbstractLevelManagementController>();
    AbstractLevelManagementController* controller = levelManagementController_.Get();
    if (controller == nullptr)
        throw std::logic_error("AbstractProgressionHandler: the level management controller is gone");
    return *controller;
}

// Works byte by byte: "Level 1 - Ice" gives "Level_1_Ice", because inRun lets only the first byte
// of " - " write an underscore. Different names can therefore give the same result, such as "A-B"
// and "A B".
std::string AbstractProgressionHandler::GetSafeLevelName(std::string_view levelName) {
    const auto safe = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    std::string result;
    result.reserve(levelName.size());
    bool inRun = false;
    for (char c : levelName) {
        if (safe(c)) {
            result += c;
            inRun = false;
        } else if (!inRun) {
            result += '_';
            inRun = true;
        }
    }
    return result;
}

} // namespace Vornkit::NonAssembly::LevelManagement::Controller
