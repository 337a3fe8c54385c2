/*
 * Counts the amount label down in steps and sends the coins off in batches as it falls. A payout
 * stores a pending promise, starts a Countdown routine and returns the promise, which the routine
 * resolves as its last act. The offered amount sets the size of a step, while the payout's
 * argument sets where the count starts.
 */
#include "library/currency/AbstractCurrencyRvButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "library/currency/ICurrencyEarnView.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Vornkit::Assembly::Currency {

void AbstractCurrencyRvButton::Inject(Platform::Injector& injector) { injector.Field(currencyEarnView_); }

void AbstractCurrencyRvButton::ReadFields(Platform::FieldReader& fields) {
    fields("text", text_)("outputText", outputText_);
}

void AbstractCurrencyRvButton::SetOutputCurrency(int amount) {
    outputCurrency_ = amount;
    ShowAmount(amount);
}

std::string AbstractCurrencyRvButton::Text() const {
    const Platform::Text* label = text_.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void AbstractCurrencyRvButton::SetText(std::string caption) {
    if (Platform::Text* label = text_.Get()) label->SetText(std::move(caption));
}

Platform::Button* AbstractCurrencyRvButton::Button() {
    // While the reference is empty the search is repeated on each call, so a Button added later is
    // still found.
    if (!button_) button_ = Platform::Ref<Platform::Button>(GetComponent<Platform::Button>());
    return button_.Get();
}

Platform::Promise<void> AbstractCurrencyRvButton::PlayReduceCoinsToZero() {
    return PlayReduceCoinsToZero(outputCurrency_);
}

Platform::Promise<void> AbstractCurrencyRvButton::PlayReduceCoinsToZero(int addCurrency) {
    // Copies of a promise share one state: the copy that Countdown resolves completes the caller's
    // and the stored one too.
    const Platform::Promise<void> payout;
    playReduceCoinsPromise_ = payout;
    StartRoutine(Countdown(addCurrency, payout));
    return payout;
}

// Runs on this component and is dropped with it, so `this` is alive whenever it resumes.
Platform::Routine AbstractCurrencyRvButton::Countdown(int amount, Platform::Promise<void> payout) {
    const float interval = CurrencyReduceInterval();
    const float steps = CurrencyReduceTotalDuration() / interval;
    // With an interval of 0.25, a total of 2 and 40 on offer, there are 8 steps of 5; a payout of
    // 60 then takes 12 steps.
    float step = static_cast<float>(outputCurrency_) / steps;
    // Without a positive pace the label would never move: pay out in a single step.
    if (!(step > 0.0f) || !std::isfinite(step)) step = static_cast<float>(amount);
    float counter = static_cast<float>(amount);
    float reward = 0.0f;
    float total = 0.0f;
    while (counter > 0.0f) {
        const float next = std::max(counter - step, 0.0f);
        // Rounding up keeps the label above 0 until the counter itself reaches 0.
        ShowAmount(static_cast<int>(std::ceil(next)));
        reward += counter - next;
        counter = next;
        if (reward >= 10.0f) {
            // Only whole coins can fly, so the fraction is carried over: 10.5 launches 10 and
            // leaves 0.5 for the next batch.
            const float whole = std::trunc(reward);
            total += whole;
            Launch(static_cast<int>(whole));
            reward -= whole;
        }
        // The wait also follows the step that reaches 0, so leftover coins leave one interval
        // after the label shows 0.
        if (interval > 0.0f) {
            co_await Platform::WaitSeconds{interval};
        } else {
            co_await Platform::NextFrame{};
        }
    }
    if (reward > 0.0f) {
        total += reward;
        Launch(static_cast<int>(std::trunc(reward)));
    }
    // Float rounding can leave the total just under the amount, for example 28.99 for 29; the
    // missing coin is made up here.
    const int rest = amount - static_cast<int>(std::trunc(total));
    if (rest > 0) Launch(rest);
    GetEngine().GetLog().Info(fmt::format("{}, {}", total, amount), this);
    payout.Resolve();
}

void AbstractCurrencyRvButton::Launch(int coins) {
    if (coins <= 0) return;
    ICurrencyEarnView* view = currencyEarnView_.Get();
    // Without an earn view no coins fly, but the countdown goes on and its promise still resolves.
    if (view == nullptr) return;
    const Platform::Button* button = Button();
    const Platform::Transform& from = button != nullptr ? button->GetTransform() : GetTransform();
    view->PlayFromScreenPosition(coins, from.Position());
}

void AbstractCurrencyRvButton::ShowAmount(int amount) {
    if (Platform::Text* label = outputText_.Get()) label->SetText(std::to_string(amount));
}

} // namespace Vornkit::Assembly::Currency
