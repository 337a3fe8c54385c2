/*
 * Changes the balance through the subclass's Currency and SetCurrency, and keeps the counter view
 * as a separate step. Adding and removing store first and show second, so the counter reads the
 * new value.
 */
#include "library/currency/AbstractCurrencyController.h"

#include <stdexcept>

#include "library/currency/CurrencyView.h"
#include "library/currency/ICurrencyEarnView.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"

namespace Vornkit::Assembly::Currency {

void AbstractCurrencyController::Inject(Platform::Injector& injector) {
    injector.Field(currencyEarnView_).Field(currencyView_).Optional(signalBus_);
}

void AbstractCurrencyController::OnFirstFrame() { ShowBalance(); }

void AbstractCurrencyController::AddCurrency(int amount, bool updateView) {
    SetCurrency(Currency() + amount);
    if (updateView) ShowBalance();
}

void AbstractCurrencyController::RemoveCurrency(int amount, bool updateView) {
    SetCurrency(Currency() - amount);
    if (updateView) ShowBalance();
}

void AbstractCurrencyController::AwardBonusCurrency(const Platform::Vector3& position) {
    // Play comes first: if the earn view is gone, EarnView throws and the balance stays unchanged.
    EarnView().Play(1, position);
    SetCurrency(Currency() + 1);
}

ICurrencyEarnView& AbstractCurrencyController::EarnView() const {
    ICurrencyEarnView* view = currencyEarnView_.Get();
    if (view == nullptr) throw std::logic_error("AbstractCurrencyController: its currency earn view is gone");
    return *view;
}

void AbstractCurrencyController::ShowBalance() {
    // A counter that is gone is skipped, so balance changes still work without one.
    if (CurrencyView* view = currencyView_.Get()) view->SetAmount(Currency());
}

} // namespace Vornkit::Assembly::Currency
