#pragma once

#include "library/input/FloatingJoystickSettings.h"
#include "platform/di/Installer.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::FloatingJoystick::Context {

// Binds FloatingJoystickController as one shared instance, made as a new component on a new scene
// object when first needed, and the settings record it carries ("settings" in data) as an instance.
// The context must also make InputController resolvable by its own type; binding
// IJoystickController to the joystick is left to the context that wants the contract.
class FloatingJoystickSettingsInstaller final : public Platform::Installer {
public:
    FloatingJoystickSettingsInstaller() = default;
    explicit FloatingJoystickSettingsInstaller(const Model::FloatingJoystickSettings& settings) : settings_(settings) {}

    void ReadFields(Platform::FieldReader& fields);
    void InstallBindings(Platform::DiContainer& container) override;

private:
    Model::FloatingJoystickSettings settings_;
};

} // namespace Vornkit::Assembly::FloatingJoystick::Context
