#pragma once

#include "library/currency/ICoinTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"

namespace Vornkit::Assembly::Currency {

class CurrencyView;

// Where coins fly by default: this object (placed at the counter's coin icon, say), crediting the
// bound CurrencyView.
class DefaultCoinTarget : public Platform::Component, public Platform::Injectable, public ICoinTarget {
public:
    // The CurrencyView (required).
    void Inject(Platform::Injector& injector) override;

    Platform::Transform& TargetTransform() const override { return GetTransform(); }
    // The counter; null once it is gone.
    Platform::Ref<ICurrencyReceivable> CurrencyReceiver() const override;

private:
    Platform::Ref<CurrencyView> currencyView_;
};

} // namespace Vornkit::Assembly::Currency
