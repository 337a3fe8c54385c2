/*
 * Gives an engine the library's systems, without any game systems.
 */
#include "LayerSystems.h"

#include "library/systems/LibrarySystems.h"

namespace TestSupport {

void AddLayerSystems(Platform::Engine& engine) { Vornkit::Assembly::LibrarySystems::AddTo(engine); }

} // namespace TestSupport
