#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Platform {

class Engine;
class Scene;
class SceneObject;
class Transform;

// Which per-frame calls a component type overrides; the engine lists a component only in the passes
// it takes part in, so an idle component costs nothing per frame.
enum FrameCallbacks : std::uint8_t {
    kNoFrameCallbacks = 0,
    kOnFrame = 1 << 0,
    kOnLateFrame = 1 << 1,
    kOnPhysicsStep = 1 << 2,
    kAllFrameCallbacks = kOnFrame | kOnLateFrame | kOnPhysicsStep,
};

// Behaviour attached to a scene object. The engine calls, in this order over a component's life:
//   OnCreate        once, when the component is created (after injection);
//   OnEnable        when it becomes enabled on an active object (also right after OnCreate);
//   OnFirstFrame    once, at the start of the first frame on which it is enabled;
//   OnPhysicsStep   every fixed physics step, OnFrame every frame, OnLateFrame after all OnFrame;
//   OnDisable       when it is disabled, its object deactivated, or before it is destroyed;
//   OnDestroy       once, when it is destroyed (at the end of the frame for Destroy()).
// Per-frame calls reach only components that are enabled, on an active object, and past their
// first frame. Derived classes override the calls they need; only the engine calls them.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const { return *engine_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, created and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait and then
    // resumes in the engine's routine phase. It stops for ever when this component is destroyed
    // or its object is deactivated; disabling the component alone does not stop it.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Engine-side entry points; game code never calls these.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The owner's layer changed, or the owner moved to another scene.
    virtual void OnOwnerChanged() {}

    bool IsCreated() const { return created_; }
    bool HasStarted() const { return started_; }
    std::uint64_t CreationSerial() const { return serial_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    // The owner's engine, kept here as components ask for it every frame (objects change scenes,
    // never engines).
    Engine* engine_ = nullptr;
    std::uint64_t serial_ = 0;
    std::uint8_t callbacks_ = kAllFrameCallbacks;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;      // what IsActiveAndEnabled() reads
    bool destroyed_ = false; // OnDestroy has run
    int listSlots_[4] = {-1, -1, -1, -1};
};

namespace detail {
template <typename T>
constexpr std::uint8_t MaskOf() {
    std::uint8_t mask = 0;
    if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kOnFrame;
    if (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kOnLateFrame;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= kOnPhysicsStep;
    return mask;
}
} // namespace detail

// The frame callbacks that component type T overrides, found at compile time: a member pointer to a
// call that T does not override has the type of Component's own. A class that hides an override
// behind private or protected is probed through a derived class, or, when it is final, assumed to
// take part in every pass.
template <typename T>
constexpr std::uint8_t FrameCallbacksOf() {
    if constexpr (requires {
                      &T::OnFrame;
                      &T::OnLateFrame;
                      &T::OnPhysicsStep;
                  }) {
        return detail::MaskOf<T>();
    } else if constexpr (!std::is_final_v<T>) {
        struct Probe : T {
            // Inside a derived class, protected overrides are visible.
            static constexpr std::uint8_t Mask() {
                std::uint8_t mask = 0;
                if (!std::is_same_v<decltype(&Probe::OnFrame), void (Component::*)()>) mask |= kOnFrame;
                if (!std::is_same_v<decltype(&Probe::OnLateFrame), void (Component::*)()>) mask |= kOnLateFrame;
                if (!std::is_same_v<decltype(&Probe::OnPhysicsStep), void (Component::*)()>) mask |= kOnPhysicsStep;
                return mask;
            }
        };
        return Probe::Mask();
    } else {
        return kAllFrameCallbacks;
    }
}

} // namespace Platform

#include "platform/core/SceneObject.h"

namespace Platform {

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace Platform
