/*
 * Ties the type names used in scene and template files to their C++ classes, components in one
 * registry of the engine and installers in another. Register has to run before a file that names
 * these types is loaded.
 */
#include "_Game/Scripts/Players/PlayerTypes.h"

#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Players/ComputerPlayerInstaller.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerInstaller.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/di/InstallerRegistry.h"

namespace Tossmark {

void PlayerTypes::Register(Platform::Engine& engine) {
    Platform::ComponentRegistry& components = Platform::ComponentRegistry::Of(engine);
    components.Register<HumanPlayerController>("HumanPlayerController");
    components.Register<ComputerPlayerController>("ComputerPlayerController");
    components.Register<CharacterView>("CharacterView");
    components.Register<EarnView>("EarnView");

    Platform::InstallerRegistry& installers = Platform::InstallerRegistry::Of(engine);
    // A new kind of player with its own controller and installer needs an entry in both registries
    // before scene files can name them.
    installers.Register<HumanPlayerInstaller>("HumanPlayerInstaller");
    installers.Register<ComputerPlayerInstaller>("ComputerPlayerInstaller");
}

} // namespace Tossmark
