/*
 * Sets up the game scene's container: engine-wide switches and event subscriptions come first,
 * then the controllers, the camera contract and the signals. Both subscriptions are paired with an
 * unsubscribe action stored in one ScopedSubscriptions object that the container owns. The events
 * belong to the engine and its debug options and outlive the scene, so without that pairing their
 * handlers would pile up with every restart. The signal bus is installed before the signals are
 * declared.
 */
#include "_Game/Scripts/Game/DefaultInstaller.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "_Game/Scripts/Camera/CameraController.h"
#include "_Game/Scripts/Game/DebugOptions.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Game/ScopedSubscriptions.h"
#include "library/camera/AbstractCameraController.h"
#include "library/feedback/FeedbackController.h"
#include "library/input/IInputController.h"
#include "library/input/InputController.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "library/level_management/LevelFinishedSignal.h"
#include "library/level_management/LevelManagementBindings.h"
#include "library/screens/PlaySignal.h"
#include "platform/core/Engine.h"
#include "platform/di/DiContainer.h"
#include "platform/promise/PromiseSenderFormatter.h"
#include "platform/promise/Promises.h"

namespace Tossmark {

namespace {

// Turns a missing engine into an exception at the start of installing, before anything has been
// bound or subscribed.
Platform::Engine& EngineOf(const Platform::DiContainer& container) {
    Platform::Engine* engine = container.FindEngine();
    if (engine == nullptr) throw std::logic_error("DefaultInstaller: the container belongs to no engine");
    return *engine;
}

} // namespace

void DefaultInstaller::InstallBindings(Platform::DiContainer& container) {
    Platform::Engine& engine = EngineOf(container);
    // Held by the container, so the subscriptions end with the context.
    auto subscriptions = std::make_shared<ScopedSubscriptions>();
    // The local pointer ends with this method; the binding is what keeps the subscriptions alive
    // afterwards. The helpers can take a plain reference because they only use it during the
    // install.
    container.Bind<ScopedSubscriptions>().FromInstance(subscriptions).AsSingle();
    SubscribeUnhandledPromiseLogger(container, *subscriptions);
    // The frame rate here and the log switch below are set on the engine, so they reach beyond
    // this scene and are not undone when its context ends.
    engine.GetTime().SetTargetFrameRate(60);
    container.InstallSignalBus();
    engine.GetLog().SetEnabled(false);
    SubscribeDebugClear(container, *subscriptions);
    BindControllers(container);
    // Asking for the abstract camera is passed on to CameraController, so both contracts give the
    // same camera. The context needs a CameraController binding for this to resolve.
    container.Bind<Vornkit::Assembly::Camera::Controller::AbstractCameraController>()
        .FromResolve<CameraController>()
        .AsSingle();
    DeclareSignals(container);
}

// The handler and its unsubscribe action hold the engine's log and event by reference, so the
// subscriptions have to end before the engine does.
void DefaultInstaller::SubscribeUnhandledPromiseLogger(Platform::DiContainer& container,
                                                       ScopedSubscriptions& subscriptions) {
    Platform::Engine& engine = EngineOf(container);
    Platform::Log& log = engine.GetLog();
    auto& unhandled = engine.UnhandledPromiseException();
    const Platform::EventToken token =
        unhandled.Subscribe([&log](const Platform::PromiseSender& sender, std::exception_ptr error) {
            log.Error(fmt::format("Unhandled promise exception from {0}:\r\n{1}", sender,
                                  Platform::Promises::ExceptionMessage(error)));
        });
    subscriptions.Add([&unhandled, token] { unhandled.Unsubscribe(token); });
}

void DefaultInstaller::SubscribeDebugClear(Platform::DiContainer& container, ScopedSubscriptions& subscriptions) {
    using Vornkit::Assembly::LevelManagement::AbstractLevelManagementController;
    auto& clear = DebugOptions::Of(EngineOf(container)).Clear();
    // A weak pointer, because a strong one would form a loop: the event would keep the container
    // alive, the container its subscriptions, and the unsubscribe that breaks the loop would never
    // run.
    std::weak_ptr<Platform::DiContainer> context = container.shared_from_this();
    const Platform::EventToken token = clear.Subscribe([context] {
        // The controller is resolved when the event is raised, not when subscribing, since
        // BindControllers has not run yet at that point.
        if (auto live = context.lock()) live->ResolveRef<AbstractLevelManagementController>()->Clear();
    });
    subscriptions.Add([&clear, token] { clear.Unsubscribe(token); });
}

void DefaultInstaller::BindControllers(Platform::DiContainer& container) {
    using Vornkit::Assembly::Feedback::FeedbackController;
    using Vornkit::Assembly::Input::IInputController;
    using Vornkit::Assembly::Input::InputController;
    // Nothing in this installer asks for the GameController, yet its first frame starts the whole
    // game loop, so it is created without waiting for a request.
    container.Bind<GameController>()
        .FromNewComponentOnNewObject()
        .UnderGroup(DefaultControllersGroup)
        .AsSingle()
        .NonLazy();
    // The interface and the class share one binding, so whichever is asked for, the same component
    // answers.
    container.Bind<IInputController, InputController>()
        .To<InputController>()
        .FromNewComponentOnNewObject()
        .UnderGroup(DefaultControllersGroup)
        .AsSingle()
        .NonLazy();
    Vornkit::Assembly::LevelManagement::LevelManagementBindings::BindDefaultController(container,
                                                                                       DefaultControllersGroup);
    container.Bind<FeedbackController>()
        .FromNewComponentOnNewObject()
        .UnderGroup(DefaultControllersGroup)
        .AsSingle()
        .NonLazy();
}

void DefaultInstaller::DeclareSignals(Platform::DiContainer& container) {
    // A level may finish while nobody listens, which is allowed for this signal; PlaySignal is
    // declared without that allowance. GameController listens to both from its first frame until
    // it is destroyed.
    container.DeclareSignal<Vornkit::Assembly::LevelManagement::LevelFinishedSignal>().OptionalSubscribers();
    container.DeclareSignal<Vornkit::Assembly::Miscellaneous::Signals::PlaySignal>();
}

} // namespace Tossmark
