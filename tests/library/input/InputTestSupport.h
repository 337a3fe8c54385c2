#pragma once

#include <functional>
#include <memory>

#include "UiFixture.h"
#include "library/input/InputController.h"
#include "platform/core/SceneObject.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Installer.h"

namespace InputTest {

// Runs whatever bindings a test hands it.
class LambdaInstaller final : public Platform::Installer {
public:
    explicit LambdaInstaller(std::function<void(Platform::DiContainer&)> install) : install_(std::move(install)) {}
    void InstallBindings(Platform::DiContainer& container) override { install_(container); }

private:
    std::function<void(Platform::DiContainer&)> install_;
};

// The UI fixture's screen, event system and canvas, and a scene context whose installers a test
// chooses.
class InputFixture : public TestSupport::UiFixture {
protected:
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

    Platform::Context* context_ = nullptr;
};

} // namespace InputTest
