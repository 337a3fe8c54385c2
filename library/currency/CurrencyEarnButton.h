#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Currency {

class ICurrencyController;
class ICurrencyEarnView;

// Earns "amount" coins (default 10) on every click of the Button on its object: the balance goes
// up at once and the coins fly from the button to the counter, which counts up as they land.
//
// Injected: the ICurrencyController and the ICurrencyEarnView. Creating it on an object without
// a Button is refused (std::logic_error).
class CurrencyEarnButton : public Platform::Component, public Platform::Injectable {
public:
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;
    void OnDestroy() override;

    int Amount() const { return amount_; }
    void SetAmount(int amount) { amount_ = amount; }

    // What a click does: nothing for an amount of 0 or less.
    void Earn();

private:
    int amount_ = 10;
    Platform::Ref<ICurrencyController> currencyController_;
    Platform::Ref<ICurrencyEarnView> currencyEarnView_;
};

} // namespace Vornkit::Assembly::Currency
