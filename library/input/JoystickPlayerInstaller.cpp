/*
 * Binds the player controller together with the settings it has injected, read from data
 * beforehand.
 */
#include "library/input/JoystickPlayerInstaller.h"

#include <memory>

#include "library/input/JoystickPlayerController.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Joystick {

void JoystickPlayerInstaller::ReadFields(Platform::FieldReader& fields) {
    fields("joystickPlayerSettings", joystickPlayerSettings_);
}

void JoystickPlayerInstaller::InstallBindings(Platform::DiContainer& container) {
    // NonLazy because the controller acts by itself in physics steps; nothing needs to resolve it
    // first.
    container.Bind<JoystickPlayerController>().FromNewComponentOnNewObject().AsSingle().NonLazy();
    // The container shares a copy, detached from this installer's record.
    container.Bind<JoystickPlayerSettings>().FromInstance(
        std::make_shared<JoystickPlayerSettings>(joystickPlayerSettings_));
}

} // namespace Vornkit::Assembly::Joystick
