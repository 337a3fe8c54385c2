#pragma once

#include <memory>

#include "library/currency/ICurrencyEarnView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Vector.h"

namespace Platform {
class Camera;
class DiContainer;
class RectTransform;
} // namespace Platform

namespace Vornkit::Assembly::Currency {

class CurrencySettings;
class ICoinTarget;

// Launches coins from where currency was won to the coin target (by default the bound one). A win
// of up to 50 flies as that many coins of 1; above 50, 50 coins with the rest on the first, so the
// coins always carry exactly the value won.
//
// Injected: the default ICoinTarget, CurrencySettings, the container (which makes the coin models)
// and, optionally, the camera that renders the UI (id "UiCamera"; none for a screen-space canvas,
// whose world space is the screen). The view lies on a canvas; coins are placed in the earn view by
// canvas-local coordinates, so its rectangle should coincide with the canvas's.
class CurrencyEarnView : public Platform::Component, public Platform::Injectable, public ICurrencyEarnView {
public:
    void Inject(Platform::Injector& injector) override;
    void OnCreate() override;

    bool IsBusy() const override { return animatingCoins_ > 0; }
    int AnimatingCoins() const { return animatingCoins_; }
    Platform::Ref<ICoinTarget> CoinTarget() const override { return coinTarget_; }
    void SetCoinTarget(Platform::Ref<ICoinTarget> target) override { coinTarget_ = std::move(target); }
    void ResetCoinTargetToDefault() override { coinTarget_ = defaultCoinTarget_; }

    // Launches coins from a screen point (pixels). Nothing for a value of 0 or less. Throws
    // std::logic_error when the coin template is not a UI image or the context is gone.
    void Play(int value, const Platform::Vector2& screenPoint);
    // From a point of the UI's world space, turned into a screen point through the UI camera.
    void PlayFromScreenPosition(int value, const Platform::Vector3& position) override;
    // From a point of the 3D scene, seen by the first enabled camera that is not the UI camera (or
    // the one used last). With no camera at all: the warning "Camera.current is null." and the whole
    // value credited to the target at once, without coins.
    void Play(int value, const Platform::Vector3& impactPosition) override;

private:
    void Launch(int value, const Platform::Vector2& canvasPoint);
    Platform::Camera* WorldCamera();

    Platform::Ref<ICoinTarget> coinTarget_;
    Platform::Ref<ICoinTarget> defaultCoinTarget_;
    Platform::Ref<Platform::RectTransform> canvas_;
    Platform::Ref<Platform::Camera> uiCamera_;
    std::weak_ptr<Platform::DiContainer> diContainer_;
    std::shared_ptr<CurrencySettings> currencySettings_;
    int animatingCoins_ = 0;
    Platform::Ref<Platform::Camera> lastCamera_;
};

} // namespace Vornkit::Assembly::Currency
