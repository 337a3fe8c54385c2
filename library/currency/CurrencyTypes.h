#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Currency {

// Registers the currency types under their class names for scene and template files: the
// components "CurrencyView", "CurrencyCounterView", "DefaultCoinTarget", "CurrencyEarnView",
// "InMemoryCurrencyController", "CurrencyEarnButton", and the installers "CurrencyInstaller"
// and "CurrencyComponentsInstaller". The game calls it once at start-up; calling it again changes nothing.
class CurrencyTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Currency
