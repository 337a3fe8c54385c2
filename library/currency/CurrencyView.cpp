/*
 * Keeps the balance counter from counting a coin twice, by comparing the coin's stamp with its
 * own.
 */
#include "library/currency/CurrencyView.h"

#include "library/currency/ICurrency.h"

namespace Vornkit::Assembly::Currency {

void CurrencyView::SetAmount(int value) {
    CurrencyCounterView::SetAmount(value);
    ++currencyCreationStamp_;
}

void CurrencyView::Receive(const ICurrency& currency) {
    // With the counter's stamp at 2, a coin stamped 1 is ignored and one stamped 2 is added.
    // Adding to the target, not the displayed number, keeps coins that land during a count-up.
    if (currency.CurrencyCreationStamp() >= currencyCreationStamp_) SetTargetAmount(TargetAmount() + currency.Value());
}

} // namespace Vornkit::Assembly::Currency
