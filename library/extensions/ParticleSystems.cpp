/*
 * Switches emission through a hierarchy, the given system first and then whatever the component
 * search finds.
 */
#include "library/extensions/ParticleSystems.h"

#include <vector>

#include "platform/core/SceneObject.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

void ParticleSystems::ToggleEmissionRecursive(Platform::ParticleSystem& ps, bool enabled) {
    ps.SetEmissionEnabled(enabled);
    std::vector<Platform::ParticleSystem*> below;
    // Should the search also return `ps`, setting it twice changes nothing.
    ps.Owner().GetComponentsInChildren<Platform::ParticleSystem>(below, true);
    for (Platform::ParticleSystem* system : below) system->SetEmissionEnabled(enabled);
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
