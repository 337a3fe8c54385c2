#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/promise/Promise.h"

namespace Platform {
class Button;
class FieldReader;
class Text;
} // namespace Platform

namespace Vornkit::Assembly::Currency {

class ICurrencyEarnView;

// The base of a button that pays out coins for watching a rewarded video. It shows the amount on
// offer; a payout counts that label down to 0 while coins leave the button for the currency
// counter in batches of at least 10, and exactly the amount paid out is launched in all. When the
// reward is granted, how the video is offered and the two timings belong to the subclass.
//
// The countdown is a routine on this component: destroying the component or deactivating its
// object stops it and leaves its promise pending (disabling the component alone does not). A
// second payout started during the first runs beside it and takes over PlayReduceCoinsPromise;
// each countdown resolves the promise that it returned, once it has launched its own coins.
//
// Injected: the ICurrencyEarnView. The caption and the amount label are references from the
// button's data ("text", "outputText") or set in code.
class AbstractCurrencyRvButton : public Platform::Component, public Platform::Injectable {
public:
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);

    int OutputCurrency() const { return outputCurrency_; }
    // Stores the amount and shows it on the amount label in plain decimal digits.
    void SetOutputCurrency(int amount);
    // The caption; empty without a caption label.
    std::string Text() const;
    void SetText(std::string caption);
    // The button on this object, found on first use (null when there is none).
    Platform::Button* Button();

    void SetTextLabel(Platform::Ref<Platform::Text> label) { text_ = std::move(label); }
    void SetOutputTextLabel(Platform::Ref<Platform::Text> label) { outputText_ = std::move(label); }

    // Pays out OutputCurrency. The promise resolves once the countdown has launched every coin
    // (it does not wait for them to land).
    Platform::Promise<void> PlayReduceCoinsToZero();
    // Pays out `addCurrency`, counted down at the pace OutputCurrency sets: with the amount on
    // offer the countdown takes about CurrencyReduceTotalDuration, a larger one proportionally
    // longer. Nothing to pay: resolved at once.
    Platform::Promise<void> PlayReduceCoinsToZero(int addCurrency);
    // The payout that is running or ran last.
    const Platform::Promise<void>& PlayReduceCoinsPromise() const { return playReduceCoinsPromise_; }

protected:
    // Game seconds between two steps of the countdown.
    virtual float CurrencyReduceInterval() const = 0;
    // Game seconds in which OutputCurrency counts down to 0.
    virtual float CurrencyReduceTotalDuration() const = 0;

private:
    Platform::Routine Countdown(int amount, Platform::Promise<void> payout);
    void Launch(int coins);
    void ShowAmount(int amount);

    int outputCurrency_ = 0;
    Platform::Promise<void> playReduceCoinsPromise_ = Platform::Promise<void>::Resolved();
    Platform::Ref<Platform::Button> button_;
    Platform::Ref<Platform::Text> text_;
    Platform::Ref<Platform::Text> outputText_;
    Platform::Ref<ICurrencyEarnView> currencyEarnView_;
};

} // namespace Vornkit::Assembly::Currency
