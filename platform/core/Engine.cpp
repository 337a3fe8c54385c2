/*
 * Drives the frame and the life of scenes, objects and components. Creating a component gives it a
 * serial and places in the pass lists; each frame walks those lists by index, and a component
 * takes part while it is live and has had its first-frame call. Removal leaves a null in a list,
 * so indices stay valid until the holes are closed near the end of the frame. Deferred
 * destructions wait in a queue of Refs and then go through the same teardown as immediate ones:
 * callbacks first, then unlinking, then release.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Platform {
namespace {

// A long stall must not turn into a burst of physics steps.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Holds a pass's bookkeeping for as long as the pass runs, and puts it back when the pass ends,
// also when a callback throws out of it: a raised counter would stop the lists from ever being
// compacted, a raised flag would keep the clock in its fixed step.
class PassDepth {
public:
    // A count and not a flag, so that passes may nest: the lists may be compacted again once the
    // outermost one has ended.
    explicit PassDepth(int& depth) : depth_(depth) { ++depth_; }
    ~PassDepth() { --depth_; }
    PassDepth(const PassDepth&) = delete;
    PassDepth& operator=(const PassDepth&) = delete;

private:
    int& depth_;
};

class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

// Runs every step of a teardown even when one throws, and rethrows the first failure at the end:
// a teardown cut short would leave destroyed components in the frame lists, or objects that are
// never released.
class FirstFailure {
public:
    template <typename Step>
    void Run(Step&& step) {
        try {
            step();
        } catch (...) {
            if (!failure_) failure_ = std::current_exception();
        }
    }
    void RethrowIfAny() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    std::exception_ptr failure_;
};

// Depth first, an object's own components before those of its children. Refs are gathered because
// a callback may destroy components further down the list, whose Get() then gives null.
void CollectComponents(const SceneObject& object, std::vector<Ref<Component>>& out) {
    for (const auto& component : object.Components()) out.emplace_back(component.get());
    for (const auto& child : object.Children()) CollectComponents(*child, out);
}

} // namespace

Engine::Engine() : Engine(EngineOptions{}) {}

// The log becomes the current one in the body, after the members are built, so when
// DataFolderLocator::Find throws the previous log is still in place.
Engine::Engine(const EngineOptions& options)
    : log_(options.consoleLog),
      random_(options.randomSeed),
      application_(std::make_unique<Application>(
          options.userDataFolder, options.dataFolder.empty() ? DataFolderLocator::Find() : options.dataFolder)),
      routines_(time_, log_) {
    previousLog_ = Log::SetCurrent(&log_);
}

// Scenes go first, newest to oldest, while the systems still exist for the components' OnDisable
// and OnDestroy. The phase lists hold plain pointers and are emptied before the systems they point
// to are released, the last added first, so a system goes while those added before it are still
// there.
Engine::~Engine() {
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    for (auto& list : systemsByPhase_) list.clear();
    while (!systems_.empty()) systems_.pop_back();
    systemsBySlot_.clear();
    routines_.StopEverything();
    Log::SetCurrent(previousLog_);
}

void Engine::RefuseSecondSystem(const std::type_info& type) {
    throw std::logic_error("Engine: the " + ShortTypeName(type) + " system is already added");
}

void Engine::RefuseMissingSystem(const std::type_info& type) {
    throw std::logic_error("Engine: no " + ShortTypeName(type) + " system; add it where the engine is assembled");
}

// The scope makes this engine the innermost one until the frame ends, also by an exception.
// First-frame calls come before the physics steps, so a new component can take part in all passes
// of the same frame. Compaction follows the destructions, so the holes they leave are closed in
// this frame.
void Engine::Frame(float realDeltaTime) {
    const EngineScope atWork(*this);
    time_.BeginFrame(realDeltaTime);
    RunSystems(kInputPhase, [](EngineSystem& system) { system.OnInputPhase(); });
    RunFirstFrameCalls();
    RunPhysicsSteps();
    RunPass(kFrameList, &Component::OnFrame);
    routines_.ResumeReady();
    RunSystems(kTweenPhase, [](EngineSystem& system) { system.OnTweenPhase(); });
    RunPass(kLateFrameList, &Component::OnLateFrame);
    RunSystems(kRenderPhase, [](EngineSystem& system) { system.OnRenderPhase(); });
    RunDeferredDestructions();
    CompactLists();
    RunSystems(kEndOfFramePhase, [](EngineSystem& system) { system.OnEndOfFrame(); });
}

template <typename Call>
void Engine::RunSystems(SystemPhase phase, Call call) {
    const auto& list = systemsByPhase_[phase];
    // By index: a system added meanwhile joins the list (which may move).
    for (std::size_t i = 0; i < list.size(); ++i) call(*list[i]);
}

void Engine::RunFirstFrameCalls() {
    auto& list = lists_[kFirstFrameList];
    // Components created during this pass are appended and get their call in the same pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (component == nullptr) continue;
        // Leaves the list either way: one that is not enabled joins again when it is (QueueFirstFrame).
        list[i] = nullptr;
        component->listSlots_[kFirstFrameList] = -1;
        listsHaveHoles_ = true;
        if (!component->live_) continue;
        // Set before the call: a component whose OnFirstFrame throws counts as started, and
        // RefreshLiveness will not queue it again.
        component->started_ = true;
        component->OnFirstFrame();
    }
}

// Collects game time and spends it in whole steps, carrying the rest over. With a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01 for the next frame.
void Engine::RunPhysicsSteps() {
    const double step = time_.FixedDeltaTime();
    physicsAccumulator_ += time_.DeltaTime();
    int steps = 0;
    // The small tolerance keeps a sum that rounding left just under a full step from losing that
    // step.
    while (physicsAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
        {
            // Raised for the whole step, so component callbacks, the simulation and the contact
            // reports all run with the clock in its fixed step.
            const RaisedFlag inStep(time_.inPhysicsStep_);
            RunPass(kPhysicsList, &Component::OnPhysicsStep);
            const float fixedDeltaTime = time_.FixedDeltaTime();
            RunSystems(kPhysicsStepPhase,
                       [fixedDeltaTime](EngineSystem& system) { system.OnPhysicsStep(fixedDeltaTime); });
            RunSystems(kPhysicsReportsPhase, [](EngineSystem& system) { system.OnPhysicsReports(); });
        }
        physicsAccumulator_ -= step;
        ++steps;
    }
    // Time beyond the limit is dropped, down to one step at most. With a step of 0.02, a frame of
    // 0.5 runs 8 steps (0.16), and the 0.34 left is cut to 0.02.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);
    // The tolerance can let a step run slightly early, which leaves a tiny negative remainder.
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
}

void Engine::RunPass(ListKind kind, void (Component::*call)()) {
    const PassDepth pass(iterating_);
    // Only the components listed when the pass began; the list may grow (and move) meanwhile.
    const std::size_t count = lists_[kind].size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = lists_[kind][i];
        // Checked at each turn and not when the pass begins, so a component disabled or destroyed
        // by an earlier one in the same pass is skipped. One still waiting for its first-frame
        // call is skipped too.
        if (component != nullptr && component->live_ && component->started_) (component->*call)();
    }
}

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    Scene& scene = *scenes_.back();
    if (activeScene_ == nullptr) activeScene_ = &scene;
    return scene;
}

void Engine::UnloadScene(Scene& scene) {
    if (scene.unloading_) return;
    // Raised before any callback runs: a nested unload of the same scene returns at once, and
    // FindScene no longer offers it.
    scene.unloading_ = true;
    // A copy, because each DestroyImmediate takes its object out of roots_. A root that a callback
    // has already released gives null and is skipped.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : scene.roots_) roots.emplace_back(root.get());
    for (auto& root : roots) {
        if (SceneObject* object = root.Get()) DestroyImmediate(*object);
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Taken out of scenes_ before it is destroyed, so the list and the active scene are already
    // settled when the scene's destructor runs.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    owned.reset();
}

Scene* Engine::FindScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name && !scene->IsUnloading()) return scene.get();
    }
    return nullptr;
}

// Marking makes a second request for the same object a no-op, so it is queued once. The queue
// holds a Ref, so an object released before the end of the frame is passed over.
void Engine::Destroy(SceneObject& object) {
    if (object.IsDestroying()) return;
    object.MarkDestroying();
    pendingDestroy_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    if (&component == &component.Owner().GetTransform()) {
        throw std::logic_error("Engine: the transform of '" + component.Owner().Name() + "' cannot be destroyed");
    }
    component.MarkDestroying();
    pendingDestroy_.emplace_back(&component);
}

void Engine::DestroyImmediate(SceneObject& object) {
    // Tests tornDown_ and not IsDestroying(), because an object from the deferred queue arrives
    // already marked and still needs its teardown.
    if (object.tornDown_) return;
    object.MarkDestroying();
    Ref<SceneObject> ref(&object);
    FirstFailure failure;
    // Callbacks run while the object is still linked to its parent or scene. A failure is kept
    // until the object has been unlinked and released.
    failure.Run([&] { TearDownTree(object); });
    // A callback during the teardown may already have released it (with its parent, say).
    SceneObject* alive = ref.Get();
    if (alive == nullptr) return failure.RethrowIfAny();
    std::unique_ptr<SceneObject> owned;
    if (alive->parent_ != nullptr) {
        owned = alive->parent_->DetachChild(*alive);
    } else {
        auto& roots = alive->scene_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == alive; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // Released after it has left its parent's or scene's list, so destructors do not run in the
    // middle of a change to that list.
    failure.Run([&] { owned.reset(); });
    failure.RethrowIfAny();
}

void Engine::DestroyImmediate(Component& component) {
    if (&component == &component.Owner().GetTransform()) {
        throw std::logic_error("Engine: the transform of '" + component.Owner().Name() + "' cannot be destroyed");
    }
    component.MarkDestroying();
    Ref<Component> ref(&component);
    FirstFailure failure;
    failure.Run([&] { TearDown(component); });
    // The Ref is asked again because a callback in the teardown may have released the component.
    // Detaching hands over ownership, and reset() frees it.
    if (Component* alive = ref.Get()) alive->Owner().DetachComponent(*alive).reset();
    failure.RethrowIfAny();
}

// Tears down the object's own components, then each child's tree, without releasing anything. The
// flag goes up first so that a callback destroying this object again returns at once.
void Engine::TearDownTree(SceneObject& object) {
    object.tornDown_ = true;
    object.MarkDestroying();
    std::vector<Ref<Component>> components;
    for (const auto& component : object.components_) components.emplace_back(component.get());
    FirstFailure failure;
    for (auto& ref : components) {
        if (Component* component = ref.Get()) failure.Run([&] { TearDown(*component); });
    }
    // Listed after the component callbacks have run, so children that those callbacks added are
    // torn down as well.
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : object.children_) children.emplace_back(child.get());
    for (auto& ref : children) {
        if (SceneObject* child = ref.Get(); child != nullptr && !child->tornDown_)
            failure.Run([&] { TearDownTree(*child); });
    }
    failure.RethrowIfAny();
}

// Runs once per component. OnDisable is called if it was live and OnDestroy if its creation had
// begun; it then leaves the lists even when one of them threw.
void Engine::TearDown(Component& component) {
    if (component.destroyed_) return;
    routines_.StopAll(component);
    FirstFailure failure;
    if (component.live_) {
        component.live_ = false;
        failure.Run([&] { component.OnDisable(); });
    }
    // Set before OnDestroy, so a RefreshLiveness from inside that callback cannot make the
    // component live again.
    component.destroyed_ = true;
    if (component.created_) failure.Run([&] { component.OnDestroy(); });
    Unregister(component);
    failure.RethrowIfAny();
}

void Engine::RunDeferredDestructions() {
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        // Taking the queue in batches lets callbacks queue more destructions safely; the outer
        // loop handles those in the same frame.
        batch.swap(pendingDestroy_);
        std::size_t next = 0;
        try {
            while (next < batch.size()) {
                // The index moves on before the destruction, so a target that throws is not put
                // back in the queue with the rest.
                Object* target = batch[next++].Get();
                if (target == nullptr) continue;
                if (auto* object = dynamic_cast<SceneObject*>(target)) {
                    DestroyImmediate(*object);
                } else if (auto* component = dynamic_cast<Component*>(target)) {
                    DestroyImmediate(*component);
                }
            }
        } catch (...) {
            // What the failed one left undone waits for the next frame, ahead of anything newer.
            pendingDestroy_.insert(pendingDestroy_.begin(), batch.begin() + static_cast<std::ptrdiff_t>(next),
                                   batch.end());
            throw;
        }
    }
}

// Number and list places are given before OnCreate, so components created from inside that
// callback get higher serials and come later in the lists. Raising created_ first makes a nested
// call for the same component return.
void Engine::CreateComponent(Component& component) {
    if (component.created_) return;
    component.serial_ = ++nextSerial_;
    component.created_ = true;
    Register(component);
    component.OnCreate();
    RefreshLiveness(component);
}

void Engine::RefreshLiveness(Component& component) {
    const bool live =
        component.created_ && !component.destroyed_ && component.enabled_ && component.owner_->ActiveInHierarchy();
    if (live == component.live_) return;
    // Stored before the callback, so a nested refresh that finds the same state does nothing and
    // OnEnable or OnDisable is not repeated.
    component.live_ = live;
    if (live) {
        if (!component.started_) QueueFirstFrame(component);
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

void Engine::Register(Component& component) {
    // Indexed by ListKind, so the order must match kFrameList, kLateFrameList and kPhysicsList.
    static constexpr std::uint8_t kBits[3] = {kOnFrame, kOnLateFrame, kOnPhysicsStep};
    for (int kind = 0; kind < 3; ++kind) {
        if ((component.callbacks_ & kBits[kind]) == 0) continue;
        component.listSlots_[kind] = static_cast<int>(lists_[kind].size());
        lists_[kind].push_back(&component);
    }
    component.listSlots_[kFirstFrameList] = static_cast<int>(lists_[kFirstFrameList].size());
    lists_[kFirstFrameList].push_back(&component);
}

void Engine::QueueFirstFrame(Component& component) {
    int& slot = component.listSlots_[kFirstFrameList];
    if (slot >= 0) return;
    auto& list = lists_[kFirstFrameList];
    // In creation order, as the first-frame calls are promised: behind the waiting ones made earlier.
    std::size_t at = list.size();
    while (at > 0 && list[at - 1] != nullptr && list[at - 1]->serial_ > component.serial_) --at;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), &component);
    // The insertion moved the later entries up by one, so their stored places must be rewritten,
    // or RemoveFromList would clear someone else's.
    for (std::size_t i = at; i < list.size(); ++i) {
        if (list[i] != nullptr) list[i]->listSlots_[kFirstFrameList] = static_cast<int>(i);
    }
}

void Engine::Unregister(Component& component) {
    for (int kind = 0; kind < kListCount; ++kind) RemoveFromList(component, static_cast<ListKind>(kind));
}

// Clears the place instead of erasing it: erasing would shift the entries behind it, making a
// running pass skip one and leaving their stored places wrong.
void Engine::RemoveFromList(Component& component, ListKind kind) {
    int& slot = component.listSlots_[kind];
    if (slot < 0) return;
    lists_[kind][static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    listsHaveHoles_ = true;
}

// Closes the holes in place and keeps the order: A, null, C becomes A, C, and C's stored place
// goes from 2 to 1. While a pass runs this waits, since moving entries would upset its index.
void Engine::CompactLists() {
    if (!listsHaveHoles_ || iterating_ > 0) return;
    for (int kind = 0; kind < kListCount; ++kind) {
        auto& list = lists_[kind];
        std::size_t write = 0;
        for (Component* component : list) {
            if (component == nullptr) continue;
            component->listSlots_[kind] = static_cast<int>(write);
            list[write++] = component;
        }
        list.resize(write);
    }
    listsHaveHoles_ = false;
}

// Tells live components, then the systems, and changes the application's record last. Repeating
// the current state does nothing.
void Engine::NotifyApplicationPause(bool paused) {
    if (application_->IsPaused() == paused) return;
    std::vector<Ref<Component>> components;
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->Roots()) CollectComponents(*root, components);
    }
    for (auto& ref : components) {
        if (Component* component = ref.Get(); component != nullptr && component->live_)
            component->OnApplicationPause(paused);
    }
    for (const auto& system : systems_) system->OnApplicationPause(paused);
    application_->SetPaused(paused);
}

// Tells live components and then sets the quitting mark, after which further calls return at once.
// Systems get no call here.
void Engine::NotifyApplicationQuit() {
    if (application_->IsQuitting()) return;
    std::vector<Ref<Component>> components;
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->Roots()) CollectComponents(*root, components);
    }
    for (auto& ref : components) {
        if (Component* component = ref.Get(); component != nullptr && component->live_) component->OnApplicationQuit();
    }
    application_->SetQuitting();
}

} // namespace Platform
