/*
 * Connects type names in scene data to the classes of level management, for one engine at a time.
 */
#include "library/level_management/LevelManagementTypes.h"

#include "library/level_management/LevelManagementInstaller.h"
#include "library/level_management/PelloryProgressionHandler.h"
#include "library/level_management/SaffraProgressionHandler.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/di/InstallerRegistry.h"

namespace Vornkit::Assembly::LevelManagement {

// The registries are looked up per engine, so each engine needs its own call, made before it loads
// scene data that uses these names. The strings are what the data contains: changing one breaks
// scenes that use it.
void LevelManagementTypes::Register(Platform::Engine& engine) {
    using namespace NonAssembly::LevelManagement::Controller;
    Platform::InstallerRegistry::Of(engine).Register<LevelManagementInstaller>("LevelManagementInstaller");
    auto& components = Platform::ComponentRegistry::Of(engine);
    components.Register<PelloryProgressionHandler>("PelloryProgressionHandler");
    components.Register<SaffraProgressionHandler>("SaffraProgressionHandler");
}

} // namespace Vornkit::Assembly::LevelManagement
