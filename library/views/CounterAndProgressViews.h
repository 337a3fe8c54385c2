#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// Registers the concrete counter-side views for scene data: "ProgressView", "LevelProgressView".
void RegisterCounterAndProgressViews(Platform::Engine& engine);

} // namespace Vornkit::Assembly::Miscellaneous::View
