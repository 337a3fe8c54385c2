/*
 * Connects the names used in data files with the input classes, filling the engine's component
 * registry first and its installer registry second.
 */
#include "library/input/InputTypes.h"

#include "library/input/FloatingJoystickController.h"
#include "library/input/FloatingJoystickSettingsInstaller.h"
#include "library/input/FloatingJoystickView.h"
#include "library/input/InputController.h"
#include "library/input/InputFilterController.h"
#include "library/input/JoystickPlayerController.h"
#include "library/input/JoystickPlayerInstaller.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/di/InstallerRegistry.h"

namespace Vornkit::Assembly::Input {

void InputTypes::Register(Platform::Engine& engine) {
    Platform::ComponentRegistry& components = Platform::ComponentRegistry::Of(engine);
    // Data refers to these strings, so renaming a class must leave its string as it is.
    components.Register<InputController>("InputController");
    components.Register<InputFilterController>("InputFilterController");
    // FloatingJoystickSettingsInstaller makes this component by itself; the entry also lets data
    // place one directly.
    components.Register<FloatingJoystick::Controller::FloatingJoystickController>("FloatingJoystickController");
    components.Register<FloatingJoystick::View::FloatingJoystickView>("FloatingJoystickView");
    components.Register<Joystick::JoystickPlayerController>("JoystickPlayerController");

    Platform::InstallerRegistry& installers = Platform::InstallerRegistry::Of(engine);
    // The settings record needs no entry of its own, since this installer carries it in its
    // "settings" field.
    installers.Register<FloatingJoystick::Context::FloatingJoystickSettingsInstaller>(
        "FloatingJoystickSettingsInstaller");
    installers.Register<Joystick::JoystickPlayerInstaller>("JoystickPlayerInstaller");
}

} // namespace Vornkit::Assembly::Input
