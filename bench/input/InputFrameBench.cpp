/*
 * Measures the time and heap allocations of an engine frame in which a scripted finger drives a
 * character through the joystick bindings and a camera follows. InputScene wires everything once:
 * engine systems, then physics objects, then a context whose installers fill the container, then
 * the subscribers and camera that depend on it. From there each Frame call does all the work, with
 * the touch source feeding the input system. The benchmark runs unmeasured frames first, then
 * counts allocations around single frames.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "library/camera/AbstractFollowCameraController.h"
#include "library/camera/CameraInstaller.h"
#include "library/input/FloatingJoystickController.h"
#include "library/input/FloatingJoystickSettingsInstaller.h"
#include "library/input/InputController.h"
#include "library/input/JoystickPlayerController.h"
#include "library/input/JoystickPlayerInstaller.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace {

using Vornkit::Assembly::Camera::Controller::AbstractFollowCameraController;
using Vornkit::Assembly::FloatingJoystick::Controller::FloatingJoystickController;
using Vornkit::Assembly::FloatingJoystick::Controller::IJoystickController;
using Vornkit::Assembly::Input::IInputController;
using Vornkit::Assembly::Input::InputController;
using Vornkit::Assembly::Joystick::JoystickPlayerController;

// A finger that circles around a centre, lifted every `period` frames (0: never) and put down again
// two frames later (a frame with no touch at all ends it), so that a run sees touch starts and ends
// as well as moves. Reports nothing that allocates.
class CirclingFinger final : public Platform::ITouchSource {
public:
    explicit CirclingFinger(int period) : period_(period) {}
    void Poll(Platform::IInputFeed& feed) override {
        // Counted before use, so the first poll is 1. With a period of 10, polls 2 to 9 move, 10
        // lifts, 11 reports nothing and 12 touches again.
        ++poll_;
        const float angle = static_cast<float>(poll_) * 0.1f;
        // A circle of radius 4 around the middle of the 1080 by 1920 screen set in InputScene; at
        // 0.1 radians a poll, one turn takes about 63 polls.
        const Platform::Vector2 at(540.0f + 4.0f * std::cos(angle), 960.0f + 4.0f * std::sin(angle));
        // A period of 0 gives -1, which matches neither special phase, so the finger moves on
        // every poll; the test also avoids a modulo by zero.
        const long phase = period_ > 0 ? poll_ % period_ : -1;
        if (phase == 0) {
            feed.FingerUp(0, at);
        } else if (phase != 1) {
            // There is no separate call for putting the finger down: the first move after the
            // silent poll does that.
            feed.FingerMoved(0, at);
        }
    }

private:
    int period_;
    long poll_ = 0;
};

// Lets a scene state its bindings inline; the function runs when the context asks for bindings,
// not when the installer is made.
class LambdaInstaller final : public Platform::Installer {
public:
    explicit LambdaInstaller(std::function<void(Platform::DiContainer&)> install) : install_(std::move(install)) {}
    void InstallBindings(Platform::DiContainer& container) override { install_(container); }

private:
    std::function<void(Platform::DiContainer&)> install_;
};

class FollowCamera final : public AbstractFollowCameraController {};

Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

// The input controller with a touch-start and a touch-end subscriber, the floating joystick, a
// joystick-driven character on a physics floor and a follow camera on the character.
struct InputScene {
    // The installer and both subscribers capture this scene's address, so an InputScene must stay
    // where it was constructed.
    AssembledEngine engine{QuietOptions()};
    int starts = 0;
    int ends = 0;
    Platform::Rigidbody* body = nullptr;

    explicit InputScene(int period) {
        auto& input = engine.AddSystem<Platform::InputSystem>(Platform::ScreenMetrics{1080, 1920, 400.0f});
        input.UseSource<CirclingFinger>(period);
        engine.AddSystem<Platform::EventSystem>(engine);
        Platform::Scene& scene = engine.CreateScene("Bench", 0);

        Platform::SceneObject& floor = scene.CreateObject("Floor");
        // The box is 1 high and centred at -0.5, which puts the floor's top at y = 0.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<Platform::BoxCollider>().SetSize({1000, 1, 1000});
        Platform::SceneObject& character = scene.CreateObject("Character");
        character.GetTransform().SetPosition({0, 0.5f, 0});
        // Must be set before the context is built, because the installer below dereferences it
        // then.
        body = &character.AddComponent<Platform::Rigidbody>();
        character.AddComponent<Platform::BoxCollider>();

        Platform::SceneObject& contextObject = scene.CreateObject("Context");
        // Added uncreated so that the installers are in place before Build runs them.
        auto& context = contextObject.AddUncreatedComponent<Platform::Context>(Platform::ContextKind::Scene);
        context.AddInstaller(std::make_shared<Vornkit::Assembly::Camera::Context::CameraInstaller>());
        context.AddInstaller(
            std::make_shared<Vornkit::Assembly::FloatingJoystick::Context::FloatingJoystickSettingsInstaller>());
        context.AddInstaller(std::make_shared<LambdaInstaller>([this](Platform::DiContainer& c) {
            // Interface and class share one single binding, so the controller subscribed to below
            // is also the one injected as IInputController.
            c.Bind<IInputController, InputController>()
                .To<InputController>()
                .FromNewComponentOnNewObject()
                .UnderGroup("Default Controllers")
                .AsSingle()
                .NonLazy();
            c.Bind<IJoystickController>().FromResolve<FloatingJoystickController>();
            c.Bind<Platform::Rigidbody>().FromInstance(*body);
        }));
        context.AddInstaller(std::make_shared<Vornkit::Assembly::Joystick::JoystickPlayerInstaller>());
        Platform::Component* components[] = {&context};
        context.Build(nullptr, components);
        Platform::DiContainer& container = *context.Container();

        auto& controller = *container.ResolveRef<InputController>();
        controller.TouchStart().Subscribe([this] { ++starts; });
        controller.TouchEnd().Subscribe([this] { ++ends; });

        Platform::SceneObject& rig = scene.CreateObject("Camera Rig");
        scene.CreateObject("Main Camera", &rig).AddComponent<Platform::Camera>();
        auto& camera = rig.AddUncreatedComponent<FollowCamera>();
        // Injection comes before creation, so the camera already has its dependencies when it is
        // created.
        container.InjectComponent(camera);
        engine.CreateComponent(camera);
        Vornkit::Assembly::Camera::Model::CameraModel model;
        model.offset = {0, 8, -10};
        model.angle = {40, 0, 0};
        camera.SetCameraModel(model);
        camera.SetTarget(&character.GetTransform());
        // Called last, once both the model and the target are set.
        camera.SetToTarget();
    }
};

// One frame of touch input, joystick, character movement (one physics step per frame at 50 fps)
// and camera follow. Arg: the finger lifts every n frames (0: it stays down).
void BM_InputJoystickCameraFrame(benchmark::State& state) {
    InputScene scene(static_cast<int>(state.range(0)));
    // Four seconds of game time outside the measurement, so first-use allocations and the
    // character's settling stay out of the figures.
    for (int i = 0; i < 200; ++i) scene.engine.Frame(0.02f);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        scene.engine.Frame(0.02f);
        allocations += scope.Count();
        ++frames;
    }
    benchmark::DoNotOptimize(scene.starts + scene.ends);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Totals since the scene was built, warm-up included, unlike the allocation figure, which
    // covers measured frames only.
    state.counters["touch_starts"] = scene.starts;
    state.counters["touch_ends"] = scene.ends;
}
// With 10, each cycle of ten polls has eight moves, one lift and one silent poll; with 0 the touch
// never ends.
BENCHMARK(BM_InputJoystickCameraFrame)->Arg(0)->Arg(10);

} // namespace
