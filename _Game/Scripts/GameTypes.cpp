/*
 * Registers a compact set of types with an engine: the context, the render components, level
 * management, the collider relay, and the game's table, roll and settings classes. Components and
 * installers go into separate registries, each under the string that data files use for the type.
 */
#include "_Game/Scripts/GameTypes.h"

#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Roll/RollInstaller.h"
#include "_Game/Scripts/Roll/RollTrailView.h"
#include "_Game/Scripts/Settings/SettingsInstaller.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/level_management/LevelManagementTypes.h"
#include "library/relays/ColliderRelay.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Context.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/render/RenderComponents.h"

namespace Tossmark {

void GameTypes::RegisterAll(Platform::Engine& engine) {
    auto& components = Platform::ComponentRegistry::Of(engine);
    // Only the context is checked first, since it may already be registered; the other names are
    // added unconditionally.
    if (!components.Has("Context")) components.Register<Platform::Context>("Context");
    Platform::RegisterRenderComponents(components);
    Vornkit::Assembly::LevelManagement::LevelManagementTypes::Register(engine);
    components.Register<Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay>("ColliderRelay");

    components.Register<TableView>("TableView");
    components.Register<TableValueView>("TableValueView");
    components.Register<RollController>("RollController");
    components.Register<RollTrailView>("RollTrailView");

    // These two are installers, which bind objects into a context's container, so the component
    // registry is not the place for them.
    auto& installers = Platform::InstallerRegistry::Of(engine);
    installers.Register<SettingsInstaller>("SettingsInstaller");
    installers.Register<RollInstaller>("RollInstaller");
}

} // namespace Tossmark
