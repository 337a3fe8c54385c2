#pragma once

#include "platform/render/ParticleSystem.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

class ParticleSystems {
public:
    // Switches the emission of `ps` and of every particle system below its object (inactive ones
    // included) on or off: the whole subtree ends with `enabled`.
    static void ToggleEmissionRecursive(Platform::ParticleSystem& ps, bool enabled);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
