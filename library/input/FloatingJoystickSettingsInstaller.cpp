/*
 * Reads the joystick's settings from data, then binds them next to the controller that has them
 * injected. ReadFields has to run before InstallBindings for the data to count.
 */
#include "library/input/FloatingJoystickSettingsInstaller.h"

#include <memory>

#include "library/input/FloatingJoystickController.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::FloatingJoystick::Context {

void FloatingJoystickSettingsInstaller::ReadFields(Platform::FieldReader& fields) { fields("settings", settings_); }

void FloatingJoystickSettingsInstaller::InstallBindings(Platform::DiContainer& container) {
    container.Bind<Controller::FloatingJoystickController>().FromNewComponentOnNewObject().AsSingle();
    // Binds a copy, so later changes to settings_ don't reach the joystick.
    container.Bind<Model::FloatingJoystickSettings>().FromInstance(
        std::make_shared<Model::FloatingJoystickSettings>(settings_));
}

} // namespace Vornkit::Assembly::FloatingJoystick::Context
