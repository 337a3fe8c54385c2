/*
 * Supplies the container with the single settings object that the installer filled from its data.
 */
#include "library/currency/CurrencyInstaller.h"

#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Currency {

void CurrencyInstaller::InstallBindings(Platform::DiContainer& container) {
    container.Bind<CurrencySettings>().FromInstance(settings_);
}

} // namespace Vornkit::Assembly::Currency
