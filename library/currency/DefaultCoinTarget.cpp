/*
 * Obtains the counter by injection and passes it on as the receiver of landing coins.
 */
#include "library/currency/DefaultCoinTarget.h"

#include "library/currency/CurrencyView.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Currency {

void DefaultCoinTarget::Inject(Platform::Injector& injector) { injector.Field(currencyView_); }

// Made from the held handle on each call, so callers test the result every time, as
// UiCoinModel::Land does.
Platform::Ref<ICurrencyReceivable> DefaultCoinTarget::CurrencyReceiver() const {
    return Platform::Ref<ICurrencyReceivable>(currencyView_);
}

} // namespace Vornkit::Assembly::Currency
