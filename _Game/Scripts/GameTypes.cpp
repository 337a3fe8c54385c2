#include "_Game/Scripts/GameTypes.h"

#include "library/level_management/LevelManagementTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Context.h"

namespace Tossmark {

void GameTypes::RegisterAll(Platform::Engine& engine) {
    auto& components = Platform::ComponentRegistry::Of(engine);
    if (!components.Has("Context")) components.Register<Platform::Context>("Context");
    Vornkit::Assembly::LevelManagement::LevelManagementTypes::Register(engine);
}

} // namespace Tossmark
