/*
 * Adds a pulse of the coin icon to the step animation of the base counter. The icon's scale is
 * remembered at creation and put back at every enabling. OnIncrease appends the pulse's promise to
 * those of the base, so both animations count as parts of the same step.
 */
#include "library/currency/CurrencyCounterView.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"

namespace Vornkit::Assembly::Currency {

void CurrencyCounterView::Inject(Platform::Injector& injector) {
    AbstractCounterView::Inject(injector);
    // Injection fills only an empty reference, so an icon that was set earlier is kept.
    if (!coinImage_) injector.Optional(coinImage_, "CoinImage");
}

void CurrencyCounterView::SetCoinImage(Platform::Image* image) { coinImage_ = image; }

void CurrencyCounterView::ReadFields(Platform::FieldReader& fields) {
    AbstractCounterView::ReadFields(fields);
    fields("coinImage", coinImage_);
}

void CurrencyCounterView::OnCreate() {
    if (const Platform::Image* icon = coinImage_.Get()) coinDefaultScale_ = icon->GetTransform().LocalScale();
}

void CurrencyCounterView::OnEnable() {
    // A pulse that was cut short may have left the icon enlarged.
    if (Platform::Image* icon = coinImage_.Get()) icon->GetTransform().SetLocalScale(coinDefaultScale_);
}

std::vector<Platform::Promise<void>> CurrencyCounterView::OnIncrease(float animationDuration) {
    std::vector<Platform::Promise<void>> animations = AbstractCounterView::OnIncrease(animationDuration);
    Platform::Image* icon = coinImage_.Get();
    if (icon == nullptr) return animations;
    Platform::Transform& transform = icon->GetTransform();
    // Growing and shrinking share the step's time: 0.4 seconds gives 0.2 each way.
    const float half = animationDuration / 2.0f;
    Platform::Promise<void> pulsed;
    Platform::Sequence pulse = Platform::TweenEngine::Of(GetEngine()).CreateSequence();
    pulse.Append(Platform::TransformTweens::Scale(transform, 2.0f, half));
    pulse.Append(Platform::TransformTweens::Scale(transform, 1.0f, half));
    pulse.SetTarget(Platform::TweenTarget(transform));
    pulse.SetIgnoreTimeScale();
    // The promise is captured by value, because the callback runs after this method has returned.
    pulse.OnKill([pulsed] {
        // Also when the icon goes first, so the counter never waits for ever.
        if (pulsed.IsPending()) pulsed.Resolve();
    });
    animations.push_back(pulsed);
    return animations;
}

} // namespace Vornkit::Assembly::Currency
