#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly {

// The library's engine systems, made once where the engine is assembled, after the platform's
// (Platform::PlatformSystems::AddTo): the object cloner and the screen element animator kinds.
// Neither takes part in a phase of the frame.
class LibrarySystems {
public:
    static void AddTo(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly
