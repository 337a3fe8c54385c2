#pragma once

#include "library/input/JoystickPlayerSettings.h"
#include "platform/di/Installer.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Joystick {

// Binds JoystickPlayerController as one shared instance, made at start-up as a new component on a
// new scene object, and the settings record it carries ("joystickPlayerSettings" in data) as an
// instance. The context must also make InputController resolvable by its own type, bind
// IJoystickController and supply the Rigidbody to drive.
class JoystickPlayerInstaller final : public Platform::Installer {
public:
    JoystickPlayerInstaller() = default;
    explicit JoystickPlayerInstaller(const JoystickPlayerSettings& settings) : joystickPlayerSettings_(settings) {}

    void ReadFields(Platform::FieldReader& fields);
    void InstallBindings(Platform::DiContainer& container) override;

private:
    JoystickPlayerSettings joystickPlayerSettings_;
};

} // namespace Vornkit::Assembly::Joystick
