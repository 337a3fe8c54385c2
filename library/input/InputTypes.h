#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Input {

// Registers the input area's components and installers under their class names, so that scene
// and template files can use them: "InputController", "InputFilterController",
// "FloatingJoystickController", "FloatingJoystickView", "FloatingJoystickSettingsInstaller",
// "JoystickPlayerController", "JoystickPlayerInstaller".
// The game calls it once at start-up; calling it again changes nothing.
class InputTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Input
