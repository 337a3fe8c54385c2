#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// Registers the progress bars under their class names for scene and template files:
// "ProgressView", "LevelProgressView". Calling it again changes nothing.
class ProgressViewTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Miscellaneous::View
