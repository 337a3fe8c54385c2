/*
 * Ties each progress bar class to a string key in the registry found through the given engine, so
 * the string, not the class name, links data to code.
 */
#include "library/views/ProgressViewTypes.h"

#include "library/views/LevelProgressView.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void ProgressViewTypes::Register(Platform::Engine& engine) {
    auto& registry = Platform::ComponentRegistry::Of(engine);
    registry.Register<ProgressView>("ProgressView");
    registry.Register<LevelProgressView>("LevelProgressView");
}

} // namespace Vornkit::Assembly::Miscellaneous::View
