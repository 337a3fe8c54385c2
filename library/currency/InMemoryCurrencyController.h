#pragma once

#include "library/currency/AbstractCurrencyController.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Currency {

// A currency controller whose balance lives in memory only: it starts at "startingCurrency" (0
// unless the data says otherwise) and is lost with the component. For demos and tests; a game
// that keeps its money derives its own controller.
class InMemoryCurrencyController final : public AbstractCurrencyController {
public:
    explicit InMemoryCurrencyController(int startingCurrency = 0) : currency_(startingCurrency) {}

    void ReadFields(Platform::FieldReader& fields);
    int Currency() const override { return currency_; }

protected:
    void SetCurrency(int currency) override { currency_ = currency; }

private:
    int currency_;
};

} // namespace Vornkit::Assembly::Currency
