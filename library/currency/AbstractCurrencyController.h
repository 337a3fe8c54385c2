#pragma once

#include <memory>

#include "library/currency/ICurrencyController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"

namespace Platform {
class SignalBus;
} // namespace Platform

namespace Vornkit::Assembly::Currency {

class CurrencyView;
class ICurrencyEarnView;

// The owner of the player's balance; where the balance lives is the subclass's choice. The
// balance changes at once; the counter is pushed on the first frame and after every add or
// remove made with updateView, and a bonus coin counts on the counter when it lands.
//
// Injected: the ICurrencyEarnView and the CurrencyView (required), the SignalBus (when bound; the
// base does not use it).
class AbstractCurrencyController : public Platform::Component, public Platform::Injectable, public ICurrencyController {
public:
    void Inject(Platform::Injector& injector) override;
    void OnFirstFrame() override;

    // Adds `amount` to the balance; with updateView the counter shows the new balance at once.
    void AddCurrency(int amount, bool updateView) override;
    // Takes `amount` off the balance, which may become negative; with updateView as above.
    void RemoveCurrency(int amount, bool updateView) override;
    int Currency() const override = 0;
    // One coin flies from the world position to the counter; the balance is up by one at once.
    void AwardBonusCurrency(const Platform::Vector3& position) override;

protected:
    virtual void SetCurrency(int currency) = 0;

    ICurrencyEarnView& EarnView() const;
    CurrencyView* GetCurrencyView() const { return currencyView_.Get(); }
    const std::shared_ptr<Platform::SignalBus>& GetSignalBus() const { return signalBus_; }

private:
    void ShowBalance();

    Platform::Ref<ICurrencyEarnView> currencyEarnView_;
    std::shared_ptr<Platform::SignalBus> signalBus_;
    Platform::Ref<CurrencyView> currencyView_;
};

} // namespace Vornkit::Assembly::Currency
