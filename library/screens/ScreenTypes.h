#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Screens {

// Registers the screen components under their class names for scene and template files
// ("ScreenController", "HidableScreenController", "ScreenElementController", the four animators,
// "ScaleIdleAnimation", "ResponsiveButton") and makes the animator kinds' registry. Calling it
// again changes nothing.
class ScreenTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Screens
