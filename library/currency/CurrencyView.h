#pragma once

#include "library/currency/CurrencyCounterView.h"
#include "library/currency/ICurrencyReceivable.h"

namespace Vornkit::Assembly::Currency {

// The balance counter that coins credit as they land. Every absolute SetAmount moves its stamp on,
// so coins that left before it (already included in that amount) add nothing when they land.
class CurrencyView : public CurrencyCounterView, public ICurrencyReceivable {
public:
    // Shows `value` at once and makes it the target; carriers made before this add nothing.
    void SetAmount(int value) override;
    int CurrencyCreationStamp() const override { return currencyCreationStamp_; }
    // Raises the target by the carrier's value when the carrier is not older than the last
    // SetAmount; the display then counts up to it.
    void Receive(const ICurrency& currency) override;

private:
    int currencyCreationStamp_ = 0;
};

} // namespace Vornkit::Assembly::Currency
