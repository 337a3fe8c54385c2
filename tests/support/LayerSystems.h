#pragma once

namespace Platform {
class Engine;
}

namespace TestSupport {

// The systems a test engine of this test executable's layer has besides the platform's: each layer's
// executable links one definition (tests/support/layers/), as the game's runs add the library's and
// the game's lists after the platform's.
void AddLayerSystems(Platform::Engine& engine);

} // namespace TestSupport
