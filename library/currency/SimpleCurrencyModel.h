#pragma once

#include "library/currency/ICurrency.h"

namespace Vornkit::Assembly::Currency {

class ICoinTarget;

// An amount handed to a receiver in one go.
class SimpleCurrencyModel : public ICurrency {
public:
    SimpleCurrencyModel(int value, int currencyCreationStamp) : value_(value), stamp_(currencyCreationStamp) {}
    // Stamped with the target's receiver's current stamp (0 when the receiver is gone).
    SimpleCurrencyModel(int value, const ICoinTarget& target);

    int Value() const override { return value_; }
    void SetValue(int value) { value_ = value; }
    int CurrencyCreationStamp() const override { return stamp_; }
    void SetCurrencyCreationStamp(int stamp) { stamp_ = stamp; }

private:
    int value_;
    int stamp_;
};

} // namespace Vornkit::Assembly::Currency
