/*
 * Enters the level label's component type in the given engine's component registry, under the name
 * that data files use for it.
 */
#include "library/level_screens/LevelScreenTypes.h"

#include "library/level_screens/LevelIncreaseView.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornkit::Assembly::Screens {

void LevelScreenTypes::Register(Platform::Engine& engine) {
    Platform::ComponentRegistry::Of(engine).Register<Miscellaneous::View::LevelIncreaseView>("LevelIncreaseView");
}

} // namespace Vornkit::Assembly::Screens
