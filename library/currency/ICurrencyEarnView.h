#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Currency {

class ICoinTarget;

// Launches coins that fly to a coin target and credit it as they land.
class ICurrencyEarnView {
public:
    virtual ~ICurrencyEarnView() = default;
    // Coins are in the air.
    virtual bool IsBusy() const = 0;
    virtual Platform::Ref<ICoinTarget> CoinTarget() const = 0;
    virtual void SetCoinTarget(Platform::Ref<ICoinTarget> target) = 0;
    virtual void ResetCoinTargetToDefault() = 0;
    // From a point in the UI's world space (the world position of a UI element, say).
    virtual void PlayFromScreenPosition(int value, const Platform::Vector3& position) = 0;
    // From a point of the 3D scene, seen through the world camera.
    virtual void Play(int value, const Platform::Vector3& impactPosition) = 0;
};

} // namespace Vornkit::Assembly::Currency
