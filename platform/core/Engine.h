#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineScope.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SystemSlot.h"
#include "platform/core/Time.h"
#include "platform/events/Event.h"

namespace Platform {

class Application;
class Component;
class PromiseSender;
class Scene;
class SceneObject;
struct EngineOptions;

// Owns everything that lives for a run: time, scenes, routines, the log, the global random
// generator, the application record and the engine systems (physics, tweens, input, ...).
// There is no global engine; every test makes its own.
//
// One Frame(dt), in order:
//   1 input latched (systems)            5 routines resume
//   2 OnFirstFrame of new components     6 tweens (systems)
//   3 fixed steps: OnPhysicsStep, the    7 OnLateFrame
//     simulation, contact reports        8 render (systems), deferred destructions, end of frame
//   4 OnFrame
//
// A callback that throws ends the frame there and the exception reaches the caller of Frame; every
// pass puts its bookkeeping back first, so the next frame runs as usual. A destruction always
// completes (the other callbacks of the teardown still run) before the first failure is rethrown.
class Engine {
public:
    // With the default options (EngineOptions.h).
    Engine();
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame; realDeltaTime is in real seconds (the game step is that times the time scale).
    void Frame(float realDeltaTime);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Log& GetLog() { return log_; }
    // Failures that reach the end of a promise chain while this engine is at work (see EngineScope):
    // its frames, and outside frames while it is the newest engine. Promises::UnhandledException()
    // gives this event then.
    Event<const PromiseSender&, std::exception_ptr>& UnhandledPromiseException() { return unhandledPromise_; }
    Random& GetRandom() { return random_; }
    // Application.h declares it; it stays out of this header, which nearly every file includes.
    Application& GetApplication() { return *application_; }
    const Application& GetApplication() const { return *application_; }
    RoutineScheduler& Routines() { return routines_; }
    LayerNames& Layers() { return layers_; }

    // Scenes, in the order they were opened. The first scene opened becomes the active one.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Destroys every object of the scene at once (OnDisable, OnDestroy) and closes it.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(const std::string& name) const;
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }

    // Destroys at the end of the frame; the target stays listed until then.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destroys at once. Never destroy the object whose code is running; use Destroy for that.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // Runs OnCreate, then OnEnable if active, for a component added without creation.
    void CreateComponent(Component& component);
    // Re-evaluates whether a component is active and enabled, calling OnEnable or OnDisable.
    void RefreshLiveness(Component& component);

    // The application lost or regained focus / was closed: components and subscribers are told.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    // Systems are made where the engine is assembled (PlatformSystems and the lists of each kind of
    // run), in the order each phase calls them. A second system of a type is refused
    // (std::logic_error): a system exists once, made by its list.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        const std::size_t slot = Detail::SystemSlot<T>();
        if (slot < systemsBySlot_.size() && systemsBySlot_[slot] != nullptr) RefuseSecondSystem(typeid(T));
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
        systemsBySlot_[slot] = system.get();
        constexpr std::uint8_t phases = SystemPhasesOf<T>();
        for (int phase = 0; phase < kSystemPhaseCount; ++phase) {
            if ((phases & PhaseBit(static_cast<SystemPhase>(phase))) != 0)
                systemsByPhase_[phase].push_back(system.get());
        }
        systems_.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        // Asked many times a frame: an index, not a lookup by type name.
        const std::size_t slot = Detail::SystemSlot<T>();
        return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
    }
    // The system of type T; one that the engine was not assembled with is a programming error
    // (std::logic_error naming the type).
    template <typename T>
    T& GetSystem() const {
        if (T* system = FindSystem<T>()) return *system;
        RefuseMissingSystem(typeid(T));
    }

    // How many components take part in each per-frame pass (for diagnostics and benchmarks).
    std::size_t FrameListSize() const { return lists_[kFrameList].size(); }
    // How many components wait for their first-frame call.
    std::size_t FirstFrameListSize() const { return lists_[kFirstFrameList].size(); }

private:
    friend class SceneObject;

    enum ListKind { kFrameList = 0, kLateFrameList = 1, kPhysicsList = 2, kFirstFrameList = 3, kListCount = 4 };

    [[noreturn]] static void RefuseSecondSystem(const std::type_info& type);
    [[noreturn]] static void RefuseMissingSystem(const std::type_info& type);
    void RunFirstFrameCalls();
    void RunPhysicsSteps();
    void RunPass(ListKind kind, void (Component::*call)());
    void RunDeferredDestructions();
    void Register(Component& component);
    // Lists an enabled component that has not had its first frame, unless it is listed already.
    void QueueFirstFrame(Component& component);
    void Unregister(Component& component);
    void RemoveFromList(Component& component, ListKind kind);
    void CompactLists();
    void TearDown(Component& component);
    void TearDownTree(SceneObject& object);

    Log log_;
    Log* previousLog_ = nullptr;
    // Declared early, so that it outlives everything a teardown may report from.
    Event<const PromiseSender&, std::exception_ptr> unhandledPromise_;
    EngineScope lifetimeScope_{*this};
    Time time_;
    Random random_;
    std::unique_ptr<Application> application_;
    RoutineScheduler routines_;
    LayerNames layers_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemsBySlot_;
    // Per phase, the systems that take part, in the order they were added.
    std::vector<EngineSystem*> systemsByPhase_[kSystemPhaseCount];
    template <typename Call>
    void RunSystems(SystemPhase phase, Call call);
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;

    std::vector<Component*> lists_[kListCount];
    bool listsHaveHoles_ = false;
    int iterating_ = 0;
    std::vector<Ref<Object>> pendingDestroy_;
    double physicsAccumulator_ = 0.0;
    std::uint64_t nextSerial_ = 0;
};

} // namespace Platform
