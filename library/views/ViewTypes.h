#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// Registers the world effect views under their class names for scene and template files:
// "ParticleSystemView", "ExclamationView", "ExclamationMarkView", "FadeView", "RotationView",
// "BillboardView", "RenderBoundsView". The game calls it once at start-up; calling it again changes nothing.
class ViewTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Miscellaneous::View
