#pragma once

#include <vector>

#include "library/views/AbstractCounterView.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
class Image;
} // namespace Platform

namespace Vornkit::Assembly::Currency {

// The currency counter: a counter view whose every step also pulses the coin icon beside the
// number (to twice its size and back, in real time).
//
// The coin icon is the "coinImage" reference of the counter's data, else the Image bound in the
// container (id "CoinImage"); without one there is no pulse.
class CurrencyCounterView : public View::AbstractCounterView {
public:
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;
    void OnEnable() override;

    Platform::Image* CoinImage() const { return coinImage_.Get(); }
    // Set before the view is created (it keeps the icon's scale then).
    void SetCoinImage(Platform::Image* image);

protected:
    // The label's pop and the icon's pulse, both waited for.
    std::vector<Platform::Promise<void>> OnIncrease(float animationDuration) override;

private:
    Platform::Ref<Platform::Image> coinImage_;
    Platform::Vector3 coinDefaultScale_{1.0f};
};

} // namespace Vornkit::Assembly::Currency
