#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Screens {

// Registers the screen components for scene data under their class names ("ScreenController",
// "HidableScreenController", "ScreenElementController", the four animators, "ScaleIdleAnimation",
// "ResponsiveButton", "LevelIncreaseView") and makes the animator kinds' registry.
void RegisterScreenComponents(Platform::Engine& engine);

} // namespace Vornkit::Assembly::Screens
