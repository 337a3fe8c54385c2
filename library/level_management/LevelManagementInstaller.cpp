#include "library/level_management/LevelManagementInstaller.h"

#include "library/level_management/AbstractProgressionHandler.h"
#include "library/level_management/PelloryProgressionHandler.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::LevelManagement {

using NonAssembly::LevelManagement::Controller::AbstractProgressionHandler;
using NonAssembly::LevelManagement::Controller::PelloryProgressionHandler;

void LevelManagementInstaller::ReadFields(Platform::FieldReader& fields) {
    fields("levelManagementSettings", *levelManagementSettings_);
}

void LevelManagementInstaller::InstallBindings(Platform::DiContainer& container) {
    container.Bind<AbstractProgressionHandler>()
        .To<PelloryProgressionHandler>()
        .FromNewComponentOnNewObject()
        .UnderGroup(Group)
        .AsSingle();
    container.Bind<LevelManagementSettings>().FromInstance(levelManagementSettings_);
}

} // namespace Vornkit::Assembly::LevelManagement
