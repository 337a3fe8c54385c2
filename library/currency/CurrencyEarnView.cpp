/*
 * Turns a win into flying coins and counts those still in the air. A point of the scene or of the
 * UI becomes a screen point, then a canvas-local one, where Launch spawns the coins. The coin
 * models report back through Finish or Lost, which lower the count behind IsBusy. Inject and
 * OnCreate have to run first, since they supply the target, settings, container and canvas.
 */
#include "library/currency/CurrencyEarnView.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "library/currency/CurrencySettings.h"
#include "library/currency/ICoinTarget.h"
#include "library/currency/ICurrencyReceivable.h"
#include "library/currency/SimpleCurrencyModel.h"
#include "library/currency/UiCoinModel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace Vornkit::Assembly::Currency {
namespace {

constexpr int kMaxCoins = 50;

} // namespace

void CurrencyEarnView::Inject(Platform::Injector& injector) {
    injector.Field(defaultCoinTarget_).Field(currencySettings_).Field(diContainer_).Optional(uiCamera_, "UiCamera");
    coinTarget_ = defaultCoinTarget_;
}

void CurrencyEarnView::OnCreate() {
    if (Platform::Canvas* canvas = Platform::Canvas::Of(Owner())) {
        canvas_ = Platform::Ref<Platform::RectTransform>(canvas->GetRectTransform());
    }
}

void CurrencyEarnView::PlayFromScreenPosition(int value, const Platform::Vector3& position) {
    const Platform::Camera* camera = uiCamera_.Get();
    const Platform::Vector2 screen = camera != nullptr ? Platform::Vector2(camera->WorldToScreenPoint(position))
                                                       : Platform::UiSpace::UiWorldToScreenPoint(position);
    Play(value, screen);
}

void CurrencyEarnView::Play(int value, const Platform::Vector3& impactPosition) {
    Platform::Camera* camera = WorldCamera();
    if (camera == nullptr) {
        GetEngine().GetLog().Warning("Camera.current is null.", this);
        const Platform::Ref<ICoinTarget> target = coinTarget_;
        if (!target) return;
        // The model takes the receiver's current stamp, so the amount is not older than the last
        // absolute set and counts in full.
        if (const Platform::Ref<ICurrencyReceivable> receiver = target->CurrencyReceiver()) {
            receiver->Receive(SimpleCurrencyModel(value, *target));
        }
        return;
    }
    lastCamera_ = Platform::Ref<Platform::Camera>(camera);
    // The Vector2 selects the overload for screen points; a Vector3 here would call this method
    // again without end.
    Play(value, Platform::Vector2(camera->WorldToScreenPoint(impactPosition)));
}

void CurrencyEarnView::Play(int value, const Platform::Vector2& screenPoint) {
    // Launch relies on this check: it takes the front of the coin list, which would be empty for a
    // value of 0.
    if (value <= 0) return;
    Platform::Vector2 local(0.0f);
    if (const Platform::RectTransform* canvas = canvas_.Get()) {
        Platform::UiSpace::ScreenPointToLocalPointInRectangle(*canvas, screenPoint, local);
    }
    Launch(value, local);
}

void CurrencyEarnView::Launch(int value, const Platform::Vector2& canvasPoint) {
    const std::shared_ptr<Platform::DiContainer> container = diContainer_.lock();
    if (!container || container->IsDisposed()) throw std::logic_error("CurrencyEarnView: its context is gone");
    const int count = std::clamp(value, 0, kMaxCoins);
    const Platform::Vector2 spawn = canvasPoint + currencySettings_->spawnOffset;
    std::vector<std::shared_ptr<UiCoinModel>> coins;
    coins.reserve(static_cast<std::size_t>(count));
    Platform::SceneManager& scenes = Platform::SceneManager::Of(GetEngine());
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject& copy = scenes.Instantiate(currencySettings_->currencyUiTemplate, &Owner());
        Platform::Image* image = copy.GetComponent<Platform::Image>();
        if (image == nullptr) {
            GetEngine().DestroyImmediate(copy);
            throw std::logic_error("CurrencyEarnView: the coin template '" + currencySettings_->currencyUiTemplate +
                                   "' has no Image");
        }
        auto coin = container->Instantiate<UiCoinModel>(Platform::Ref<Platform::Image>(image), spawn, coinTarget_);
        // A coin lost in flight leaves the air as a landed one does, without crediting.
        const auto leftTheAir = [view = Platform::Ref<CurrencyEarnView>(this)] {
            // The coin may outlive the view, hence the Ref rather than a bare this.
            if (CurrencyEarnView* v = view.Get()) --v->animatingCoins_;
        };
        coin->Finish.Subscribe(leftTheAir);
        coin->Lost.Subscribe(leftTheAir);
        coins.push_back(std::move(coin));
    }
    // The first coin takes what the others cannot carry: for 120, count is 50 and remainder 70, so
    // it is worth 71 and the other 49 add 1 apiece. For 7 the remainder is 0 and it stays worth 1.
    const int remainder = value - count;
    coins.front()->SetValue(remainder + 1);
    // The list owns the coins until this method returns; after that the callbacks of their flights
    // keep them alive.
    for (const auto& coin : coins) {
        if (count >= 2) {
            coin->PlayAsMultiple();
        } else {
            coin->PlayAsSingle();
        }
    }
    // A coin raises either Finish or Lost, so what is added here is taken off again coin by coin.
    animatingCoins_ += count;
}

Platform::Camera* CurrencyEarnView::WorldCamera() {
    std::vector<Platform::Camera*> cameras;
    Platform::Camera::AllCameras(GetEngine(), cameras);
    // Null when no UI camera is bound, and then the first camera listed is taken.
    const Platform::Camera* ui = uiCamera_.Get();
    for (Platform::Camera* camera : cameras) {
        if (camera != ui) return camera;
    }
    return lastCamera_.Get();
}

} // namespace Vornkit::Assembly::Currency
