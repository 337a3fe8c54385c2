/*
 * Links the type names found in scene and template data to C++ classes, through two registries
 * obtained from the engine: one for components, one for installers.
 */
#include "library/currency/CurrencyTypes.h"

#include "library/currency/CurrencyComponentsInstaller.h"
#include "library/currency/CurrencyEarnButton.h"
#include "library/currency/CurrencyEarnView.h"
#include "library/currency/CurrencyInstaller.h"
#include "library/currency/CurrencyView.h"
#include "library/currency/DefaultCoinTarget.h"
#include "library/currency/InMemoryCurrencyController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/di/InstallerRegistry.h"

namespace Vornkit::Assembly::Currency {

void CurrencyTypes::Register(Platform::Engine& engine) {
    auto& registry = Platform::ComponentRegistry::Of(engine);
    // The string, not the class name, is what data refers to, so a renamed class has to keep its
    // string or existing scenes no longer find it.
    registry.Register<CurrencyView>("CurrencyView");
    registry.Register<CurrencyCounterView>("CurrencyCounterView");
    registry.Register<DefaultCoinTarget>("DefaultCoinTarget");
    registry.Register<CurrencyEarnView>("CurrencyEarnView");
    registry.Register<InMemoryCurrencyController>("InMemoryCurrencyController");
    registry.Register<CurrencyEarnButton>("CurrencyEarnButton");
    auto& installers = Platform::InstallerRegistry::Of(engine);
    // Binds the CurrencySettings that each flying coin has injected.
    installers.Register<CurrencyInstaller>("CurrencyInstaller");
    installers.Register<CurrencyComponentsInstaller>("CurrencyComponentsInstaller");
}

} // namespace Vornkit::Assembly::Currency
