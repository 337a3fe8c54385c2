/*
 * Connects the type names written in data files to the C++ classes behind them. One pass fills two
 * registries of the engine, one for components and one for installers; the platform and library
 * areas add their types through their own helpers, and the game's classes are then added one by
 * one. A class that scene data names has to be registered in this pass, or through a helper it
 * calls, before that data is loaded.
 */
#include "_Game/Scripts/Game/GameTypes.h"
#include "_Game/Scripts/Players/PlayerTypes.h"

#include "_Game/Scripts/Camera/CameraController.h"
#include "_Game/Scripts/Game/DefaultInstaller.h"
#include "_Game/Scripts/Game/GameSceneInstaller.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Level/LevelInstaller.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Roll/RollInstaller.h"
#include "_Game/Scripts/Roll/RollTrailView.h"
#include "_Game/Scripts/Screens/GameplayScreenController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "_Game/Scripts/Screens/WeltonBootstrapperController.h"
#include "_Game/Scripts/Settings/SettingsInstaller.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/camera/CameraTypes.h"
#include "library/feedback/FeedbackTypes.h"
#include "library/input/InputTypes.h"
#include "library/level_management/LevelManagementTypes.h"
#include "library/level_screens/LevelScreenTypes.h"
#include "library/relays/ColliderRelay.h"
#include "library/screens/ScreenTypes.h"
#include "library/views/ProgressViewTypes.h"
#include "library/views/ViewTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Context.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace Tossmark {

void GameTypes::RegisterAll(Platform::Engine& engine) {
    auto& components = Platform::ComponentRegistry::Of(engine);
    // The context type may already be known to the engine when this runs, so it is added only if
    // its name is still free. The names registered directly below have no such check.
    if (!components.Has("Context")) components.Register<Platform::Context>("Context");
    Platform::RegisterPhysicsComponents(components);
    Platform::RegisterRenderComponents(components);
    Platform::RegisterUiComponents(components);
    Vornkit::Assembly::LevelManagement::LevelManagementTypes::Register(engine);
    Vornkit::Assembly::Input::InputTypes::Register(engine);
    Vornkit::Assembly::Camera::CameraTypes::Register(engine);
    Vornkit::Assembly::Miscellaneous::View::ViewTypes::Register(engine);
    Vornkit::Assembly::Miscellaneous::View::ProgressViewTypes::Register(engine);
    Vornkit::Assembly::Screens::ScreenTypes::Register(engine);
    Vornkit::Assembly::Screens::LevelScreenTypes::Register(engine);
    Vornkit::Assembly::Feedback::FeedbackTypes::Register(engine);
    // The string is the key that data files use, so changing it means changing every file that
    // names the type.
    components.Register<Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay>("ColliderRelay");

    // The game's rules.
    components.Register<CameraController>("CameraController");
    components.Register<TableView>("TableView");
    components.Register<TableValueView>("TableValueView");
    components.Register<RollController>("RollController");
    components.Register<RollTrailView>("RollTrailView");
    // Installers live in a registry of their own: a class derived from Installer is added here and
    // not among the components, even though both are named by a plain string in scene data.
    auto& installers = Platform::InstallerRegistry::Of(engine);
    installers.Register<SettingsInstaller>("SettingsInstaller");
    installers.Register<RollInstaller>("RollInstaller");
    PlayerTypes::Register(engine);

    // The level.
    components.Register<LevelController>("LevelController");
    installers.Register<LevelInstaller>("LevelInstaller");

    // The game's flow and screens.
    components.Register<Brindle::MainScreenController>("MainScreenController");
    // The key leaves out the namespace: this class is known to scene data as plain
    // "GameplayScreenController", so moving it to another namespace leaves the data valid as long
    // as the string stays.
    components.Register<Brindle::GameplayScreenController>("GameplayScreenController");
    components.Register<WeltonBootstrapper::WeltonBootstrapperController>("WeltonBootstrapperController");
    installers.Register<DefaultInstaller>("DefaultInstaller");
    installers.Register<GameSceneInstaller>("GameSceneInstaller");
}

} // namespace Tossmark
