/*
 * Registers the library's two engine systems, the object cloner first, so that later code can
 * fetch them from the engine.
 */
#include "library/systems/LibrarySystems.h"

#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "library/tools/ObjectCloner.h"
#include "platform/core/Engine.h"

namespace Vornkit::Assembly {

void LibrarySystems::AddTo(Platform::Engine& engine) {
    engine.AddSystem<Tools::ObjectCloner>();
    engine.AddSystem<Screens::Controller::ScreenElementAnimatorRegistry>();
}

} // namespace Vornkit::Assembly
