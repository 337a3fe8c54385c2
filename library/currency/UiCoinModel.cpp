/*
 * Runs one coin from spawn to landing as a tween sequence. The constructor hides the image and
 * takes the stamp, Inject brings the settings, and a Play method then builds the sequence, with
 * AppendFlight adding the shared part. The tween engine drives it from there: the last callback
 * calls Land, while a kill before that ends in OnFlightKilled.
 */
#include "library/currency/UiCoinModel.h"

#include <stdexcept>

#include "library/currency/CurrencySettings.h"
#include "library/currency/ICoinTarget.h"
#include "library/currency/ICurrencyReceivable.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Euler.h"
#include "platform/tween/PropertyTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vornkit::Assembly::Currency {

UiCoinModel::UiCoinModel(Platform::Ref<Platform::Image> image, const Platform::Vector2& position,
                         Platform::Ref<ICoinTarget> coinTarget)
    : coinTarget_(std::move(coinTarget)) {
    if (!image) throw std::invalid_argument("UiCoinModel: no coin image");
    Platform::RectTransform& rect = Platform::RectTransform::Require(image->Owner());
    rectTransform_ = Platform::Ref<Platform::RectTransform>(rect);
    // The stamp is fixed now, not at landing: if it is 3 here and an absolute set makes it 4
    // during the flight, the coin is older and adds nothing.
    if (coinTarget_) {
        if (const Platform::Ref<ICurrencyReceivable> receiver = coinTarget_->CurrencyReceiver()) {
            stamp_ = receiver->CurrencyCreationStamp();
        }
    }
    rect.SetAnchoredPosition(position);
    // Read before the scale is zeroed, or the coin would grow back to 0.
    defaultScale_ = rect.LocalScale();
    rect.SetLocalScale(Platform::Vector3(0.0f));
    const int degrees = image->GetEngine().GetRandom().Next(-30, 30);
    rect.SetLocalRotation(Platform::Euler::ToQuaternion(Platform::Vector3(0.0f, 0.0f, static_cast<float>(degrees))));
}

void UiCoinModel::Inject(Platform::Injector& injector) { injector.Field(currencySettings_); }

void UiCoinModel::PlayAsMultiple() {
    Platform::RectTransform* rect = rectTransform_.Get();
    if (rect == nullptr) return;
    Platform::Engine& engine = rect->GetEngine();
    Platform::Random& random = engine.GetRandom();
    const Platform::Vector2 start = rect->AnchoredPosition();
    // Drawn one after the other: the order of a constructor's arguments is unspecified.
    const int dx = random.Next(-MaxOffset, MaxOffset);
    const int dy = random.Next(-MaxOffset, MaxOffset);
    const Platform::Vector2 burst = start + Platform::Vector2(static_cast<float>(dx), static_cast<float>(dy));
    // Without a target AppendFlight takes the current position as the end point, so such a coin
    // ends at the burst point.
    rect->SetAnchoredPosition(burst);

    Platform::Sequence flight = Platform::TweenEngine::Of(engine).CreateSequence();
    flight.AppendInterval(random.Range(0.0f, 0.1f));
    // Started from a callback, the jump adds no time to the sequence and runs while the coin
    // grows. It is a tween of its own, so it needs its own SetIgnoreTimeScale.
    flight.AppendCallback([rectangle = rectTransform_, start, burst] {
        if (Platform::RectTransform* r = rectangle.Get()) {
            Platform::PropertyTweens::AnchorPos(*r, burst, 0.1f).From(start).SetIgnoreTimeScale();
        }
    });
    AppendFlight(flight);
}

void UiCoinModel::PlayAsSingle() {
    Platform::RectTransform* rect = rectTransform_.Get();
    if (rect == nullptr) return;
    Platform::Sequence flight = Platform::TweenEngine::Of(rect->GetEngine()).CreateSequence();
    AppendFlight(flight);
}

// With the default settings the coin grows for 0.3 s, rests for 0.3 s and moves for 0.5 s, 1.1 s
// in all. The turn upright runs beside this from the start and takes 0.5 s, so it ends during the
// rest.
void UiCoinModel::AppendFlight(Platform::Sequence& flight) {
    if (!currencySettings_) throw std::logic_error("UiCoinModel: made outside the container (no currency settings)");
    // Both callers have checked that the rectangle exists.
    Platform::RectTransform& rect = *rectTransform_;
    const CurrencySettings& settings = *currencySettings_;
    const Platform::Vector3 end = coinTarget_ ? coinTarget_->TargetTransform().Position() : rect.Position();
    flight.AppendCallback([rectangle = rectTransform_, duration = settings.rotateOutDuration] {
        if (Platform::RectTransform* r = rectangle.Get()) {
            Platform::TransformTweens::LocalRotate(*r, Platform::Euler::ToQuaternion(Platform::Vector3(0.0f)), duration)
                .SetIgnoreTimeScale();
        }
    });
    flight.Append(
        Platform::TransformTweens::Scale(rect, defaultScale_, settings.scaleDuration).SetEase(Platform::Ease::OutExpo));
    flight.AppendInterval(settings.scaleDuration);
    flight.Append(Platform::TransformTweens::Move(rect, end, settings.moveDuration).SetEase(Platform::Ease::OutExpo));
    // The flight keeps the coin alive until it lands; the coin does not keep the flight.
    flight.AppendCallback([self = shared_from_this()] { self->Land(); });
    flight.OnKill([self = shared_from_this()] { self->OnFlightKilled(); });
    // Ties the flight to the rectangle, so that destroying the image kills it and the OnKill
    // handler runs.
    flight.SetTarget(Platform::TweenTarget(rect));
    flight.SetIgnoreTimeScale();
}

void UiCoinModel::Land() {
    // Set before the object is destroyed, so that a kill that follows does not report the landed
    // coin as lost and lower the view's count twice.
    landed_ = true;
    if (coinTarget_) {
        // The receiver is looked up at landing; if it has gone by then, nothing is credited but
        // Finish is still raised.
        if (const Platform::Ref<ICurrencyReceivable> receiver = coinTarget_->CurrencyReceiver())
            receiver->Receive(*this);
    }
    if (Platform::RectTransform* rect = rectTransform_.Get()) rect->GetEngine().Destroy(rect->Owner());
    Finish.Raise();
}

void UiCoinModel::OnFlightKilled() {
    if (!landed_) Lost.Raise();
}

} // namespace Vornkit::Assembly::Currency
