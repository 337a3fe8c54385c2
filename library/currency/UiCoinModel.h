#pragma once

#include <memory>

#include "library/currency/ICurrency.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vector.h"

namespace Platform {
class Image;
class Injector;
class RectTransform;
class Sequence;
} // namespace Platform

namespace Vornkit::Assembly::Currency {

class CurrencySettings;
class ICoinTarget;

// One flying coin: a copy of the coin image that grows, pauses and flies to a coin target, where
// it credits its value and is destroyed. Made by the container (its settings are injected).
//
// Timing (independent of the time scale, so coins fly while the game is paused): a single coin
// grows in scaleDuration, rests for scaleDuration and flies in moveDuration; a coin of a burst
// first jumps out by up to MaxOffset and waits up to 0.1 s. The end point is where the target was
// when the flight was built. When the coin image is destroyed in flight, the flight is dropped:
// nothing is credited, Finish is not raised and Lost is raised instead.
class UiCoinModel : public ICurrency, public std::enable_shared_from_this<UiCoinModel> {
public:
    static constexpr int MaxOffset = 150;

    // Places the image at `position` (an anchored position), hidden at scale 0 and turned by a
    // whole number of degrees in [-30, 29] about the view axis. Worth 1, stamped with the target's
    // receiver's current stamp. A null image throws std::invalid_argument.
    UiCoinModel(Platform::Ref<Platform::Image> image, const Platform::Vector2& position,
                Platform::Ref<ICoinTarget> coinTarget);

    void Inject(Platform::Injector& injector);

    // Raised after the coin has landed and credited its target.
    Platform::Event<> Finish;
    // Raised instead of Finish when the flight dies before landing (its image destroyed): nothing
    // was credited.
    Platform::Event<> Lost;

    int Value() const override { return value_; }
    void SetValue(int value) { value_ = value; }
    int CurrencyCreationStamp() const override { return stamp_; }

    // Bursts out from the spawn point after a short random pause, then flies.
    void PlayAsMultiple();
    // Flies at once, without a burst.
    void PlayAsSingle();

private:
    void AppendFlight(Platform::Sequence& sequence);
    void Land();
    void OnFlightKilled();

    Platform::Ref<Platform::RectTransform> rectTransform_;
    Platform::Ref<ICoinTarget> coinTarget_;
    std::shared_ptr<CurrencySettings> currencySettings_;
    Platform::Vector3 defaultScale_{1.0f};
    int value_ = 1;
    int stamp_ = 0;
    bool landed_ = false;
};

} // namespace Vornkit::Assembly::Currency
