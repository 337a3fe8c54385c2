/*
 * Gives an engine the library's systems first, then the game's own on top of them.
 */
#include "LayerSystems.h"

#include "_Game/Scripts/Game/GameStartup.h"
#include "library/systems/LibrarySystems.h"

namespace TestSupport {

void AddLayerSystems(Platform::Engine& engine) {
    Vornkit::Assembly::LibrarySystems::AddTo(engine);
    Tossmark::GameStartup::AddSystems(engine);
}

} // namespace TestSupport
