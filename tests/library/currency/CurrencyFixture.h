#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "library/currency/CurrencyEarnView.h"
#include "library/currency/CurrencySettings.h"
#include "library/currency/CurrencyView.h"
#include "library/currency/DefaultCoinTarget.h"
#include "library/currency/ICoinTarget.h"
#include "library/currency/ICurrency.h"
#include "library/currency/ICurrencyReceivable.h"
#include "library/feedback/FeedbackController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace CurrencyTest {

// A coin target that records what it receives, with a stamp the test sets (the counter that keeps
// the stamp protocol is a view of its own).
class RecordingTarget : public Platform::Component,
                        public Vornkit::Assembly::Currency::ICoinTarget,
                        public Vornkit::Assembly::Currency::ICurrencyReceivable {
public:
    struct Received {
        int value;
        int stamp;
    };
    std::vector<Received> received;
    int stamp = 0;

    Platform::Transform& TargetTransform() const override { return GetTransform(); }
    Platform::Ref<ICurrencyReceivable> CurrencyReceiver() const override {
        return Platform::Ref<ICurrencyReceivable>(Anchor(), const_cast<RecordingTarget*>(this));
    }
    int CurrencyCreationStamp() const override { return stamp; }
    void Receive(const Vornkit::Assembly::Currency::ICurrency& currency) override {
        received.push_back({currency.Value(), currency.CurrencyCreationStamp()});
    }
    int Total() const {
        int total = 0;
        for (const Received& r : received) total += r.value;
        return total;
    }
};

// The coin target that the fixture's container binds: the real counter (a CurrencyView with its
// label and coin icon, credited through a DefaultCoinTarget on the icon), or a recording target
// for tests that look at what each coin carries.
enum class BoundTarget { Counter, Recording };

// A 1080x1920 screen with one root canvas laid out in pixels, a context on the canvas whose
// container binds the coin settings (the coin template is a real template file), the feedback
// controller, the currency counter and the chosen coin target, and an earn view that covers the
// canvas.
class CurrencyFixture : public TestSupport::EngineFixture {
protected:
    explicit CurrencyFixture(BoundTarget bound = BoundTarget::Recording) : EngineFixture(DataFolder::Temporary) {
        GetEngine().AddSystem<Platform::InputSystem>().UseSource<Platform::ScriptedTouchSource>(
            Platform::ScreenMetrics{1080, 1920, 400.0f});
        auto& registry = Platform::ComponentRegistry::Of(GetEngine());
        registry.RegisterTransform<Platform::RectTransform>("RectTransform");
        registry.Register<Platform::Image>("Image");
        WriteDataFile("Prefabs/Coin.json", R"({"name": "Coin", "transform": {"type": "RectTransform"},
                                               "scale": [2, 2, 2], "components": [{"type": "Image"}]})");

        canvasObject_ = &CreateObject("Canvas");
        canvasObject_->AddComponent<Platform::Canvas>();
        canvasObject_->AddComponent<Platform::CanvasScaler>();
        Step();

        container_ = Platform::DiContainer::Create();
        container_->SetContextObject(*canvasObject_, Platform::ContextKind::Scene);
        settings_ = std::make_shared<Vornkit::Assembly::Currency::CurrencySettings>();
        settings_->currencyUiTemplate = "Prefabs/Coin.json";
        container_->Bind<Vornkit::Assembly::Currency::CurrencySettings>().FromInstance(settings_);

        Platform::SceneObject& feedbackObject = CreateObject("Feedback");
        auto& feedback = feedbackObject.AddUncreatedComponent<Vornkit::Assembly::Feedback::FeedbackController>();
        container_->InjectComponent(feedback);
        GetEngine().CreateComponent(feedback);
        container_->Bind<Vornkit::Assembly::Feedback::FeedbackController>().FromInstance(feedback);

        MakeCounter();
        Platform::SceneObject& targetObject = CreateObject("Recorder", canvasObject_);
        auto& targetRect = targetObject.UseTransform<Platform::RectTransform>();
        targetRect.SetAnchoredPosition({-400.0f, 800.0f});
        target_ = &targetObject.AddComponent<RecordingTarget>();
        if (bound == BoundTarget::Recording) {
            container_->Bind<Vornkit::Assembly::Currency::ICoinTarget>().To<RecordingTarget>().FromInstance(*target_);
        } else {
            container_->Bind<Vornkit::Assembly::Currency::ICoinTarget>()
                .To<Vornkit::Assembly::Currency::DefaultCoinTarget>()
                .FromInstance(*coinTarget_);
        }
    }

    // The counter at the top left: a label and, beside it, the coin icon that coins fly to.
    void MakeCounter() {
        Platform::SceneObject& counterObject = CreateObject("Counter", canvasObject_);
        counterObject.UseTransform<Platform::RectTransform>().SetAnchoredPosition({-300.0f, 800.0f});
        counterText_ = &counterObject.AddComponent<Platform::Text>();
        Platform::SceneObject& iconObject = CreateObject("Coin Icon", &counterObject);
        auto& iconRect = iconObject.UseTransform<Platform::RectTransform>();
        iconRect.SetAnchoredPosition({-100.0f, 0.0f});
        iconRect.SetLocalScale(Platform::Vector3(0.8f));
        coinIcon_ = &iconObject.AddComponent<Platform::Image>();

        counter_ = &counterObject.AddUncreatedComponent<Vornkit::Assembly::Currency::CurrencyView>();
        counter_->SetText(counterText_);
        counter_->SetCoinImage(coinIcon_);
        container_->InjectComponent(*counter_);
        GetEngine().CreateComponent(*counter_);
        container_->Bind<Vornkit::Assembly::Currency::CurrencyView>().FromInstance(*counter_);

        coinTarget_ = &iconObject.AddUncreatedComponent<Vornkit::Assembly::Currency::DefaultCoinTarget>();
        container_->InjectComponent(*coinTarget_);
        GetEngine().CreateComponent(*coinTarget_);
    }

    // The earn view, injected from the fixture's container (with `uiCamera` bound when given).
    Vornkit::Assembly::Currency::CurrencyEarnView& MakeEarnView(Platform::Camera* uiCamera = nullptr) {
        if (uiCamera != nullptr) container_->Bind<Platform::Camera>().WithId("UiCamera").FromInstance(*uiCamera);
        Platform::SceneObject& object = CreateObject("Earn View", canvasObject_);
        auto& rect = object.UseTransform<Platform::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        auto& view = object.AddUncreatedComponent<Vornkit::Assembly::Currency::CurrencyEarnView>();
        container_->InjectComponent(view);
        GetEngine().CreateComponent(view);
        return view;
    }

    Platform::Camera& MakeCamera(const std::string& name, const Platform::Vector3& position) {
        Platform::SceneObject& object = CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Platform::Camera>();
    }

    Platform::SceneObject* canvasObject_ = nullptr;
    std::shared_ptr<Platform::DiContainer> container_;
    std::shared_ptr<Vornkit::Assembly::Currency::CurrencySettings> settings_;
    RecordingTarget* target_ = nullptr;
    Platform::Text* counterText_ = nullptr;
    Platform::Image* coinIcon_ = nullptr;
    Vornkit::Assembly::Currency::CurrencyView* counter_ = nullptr;
    Vornkit::Assembly::Currency::DefaultCoinTarget* coinTarget_ = nullptr;
};

} // namespace CurrencyTest
