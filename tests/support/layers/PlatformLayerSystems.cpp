#include "LayerSystems.h"

namespace TestSupport {

// The platform's tests have the platform's systems alone.
void AddLayerSystems(Platform::Engine& /*engine*/) {}

} // namespace TestSupport
