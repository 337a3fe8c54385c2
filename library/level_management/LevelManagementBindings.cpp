/*
 * Sets up level management in a container with a single chained binding, so that code can depend
 * on the abstract controller without naming the class behind it.
 */
#include "library/level_management/LevelManagementBindings.h"

#include "library/level_management/DefaultLevelManagementController.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::LevelManagement {

void LevelManagementBindings::BindDefaultController(Platform::DiContainer& container, const std::string& group) {
    // Without NonLazy the controller would not exist until something first asked for it.
    container.Bind<AbstractLevelManagementController, DefaultLevelManagementController>()
        .To<DefaultLevelManagementController>()
        .FromNewComponentOnNewObject()
        .UnderGroup(group)
        .AsSingle()
        .NonLazy();
}

} // namespace Vornkit::Assembly::LevelManagement
