#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Screens {

// Registers the level screens' component for scene and template files ("LevelIncreaseView"; the
// two screen bases are abstract). Calling it again changes nothing.
class LevelScreenTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Screens
