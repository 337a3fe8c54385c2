#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/input/InputController.h"
#include "platform/core/SceneObject.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Installer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace InputTest {

// Runs whatever bindings a test hands it.
class LambdaInstaller final : public Platform::Installer {
public:
    explicit LambdaInstaller(std::function<void(Platform::DiContainer&)> install) : install_(std::move(install)) {}
    void InstallBindings(Platform::DiContainer& container) override { install_(container); }

private:
    std::function<void(Platform::DiContainer&)> install_;
};

// A 1080x1920 screen at 400 pixels per inch fed by a script, the real event system, one root
// canvas in pixels, and a scene context whose installers a test chooses.
class InputFixture : public TestSupport::EngineFixture {
protected:
    InputFixture()
        : input_(GetEngine().AddSystem<Platform::InputSystem>()),
          source_(input_.UseSource<Platform::ScriptedTouchSource>(Platform::ScreenMetrics{1080, 1920, 400.0f})),
          events_(GetEngine().AddSystem<Platform::EventSystem>(GetEngine())) {
        Step();
        Platform::SceneObject& canvas = CreateObject("Canvas");
        canvas_ = &canvas.AddComponent<Platform::Canvas>();
        canvas.AddComponent<Platform::CanvasScaler>();
    }

    // Builds the scene context with the given bindings; the input controller is bound the way the
    // game's composition root binds it, and resolvable by its own type too.
    Platform::DiContainer& BuildContext(std::function<void(Platform::DiContainer&)> more = {}) {
        Platform::SceneObject& object = CreateObject("Game Context");
        context_ = &object.AddUncreatedComponent<Platform::Context>(Platform::ContextKind::Scene);
        context_->AddInstaller(std::make_shared<LambdaInstaller>([more](Platform::DiContainer& container) {
            container.Bind<Vornkit::Assembly::Input::IInputController, Vornkit::Assembly::Input::InputController>()
                .To<Vornkit::Assembly::Input::InputController>()
                .FromNewComponentOnNewObject()
                .UnderGroup("Default Controllers")
                .AsSingle()
                .NonLazy();
            if (more) more(container);
        }));
        Platform::Component* components[] = {context_};
        context_->Build(nullptr, components);
        return *context_->Container();
    }

    Vornkit::Assembly::Input::InputController& Controller() {
        return *context_->Container()->ResolveRef<Vornkit::Assembly::Input::InputController>();
    }

    // An element anchored at the canvas's bottom left, its pivot at its own bottom left.
    Platform::RectTransform& MakeRect(const std::string& name, Platform::Vector2 position, Platform::Vector2 size,
                                      Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject& object = CreateObject(name, parent != nullptr ? parent : &canvas_->Owner());
        auto& rect = object.UseTransform<Platform::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    Platform::Image& MakeImage(const std::string& name, Platform::Vector2 position, Platform::Vector2 size) {
        return MakeRect(name, position, size).Owner().AddComponent<Platform::Image>();
    }

    Platform::InputSystem& input_;
    Platform::ScriptedTouchSource& source_;
    Platform::EventSystem& events_;
    Platform::Canvas* canvas_ = nullptr;
    Platform::Context* context_ = nullptr;
};

} // namespace InputTest
