#pragma once

#include <cstdint>
#include <type_traits>

namespace Platform {

// A module that lives for the engine's run and takes part in fixed phases of the frame (physics,
// tweens, input, rendering). Systems are called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // 1. This frame's input is latched.
    virtual void OnInputPhase() {}
    // 3. Inside each fixed step, after the components' OnPhysicsStep: advance the simulation...
    virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
    // ...then report contacts and triggers.
    virtual void OnPhysicsReports() {}
    // 6. After routines: the tween engine's default update.
    virtual void OnTweenPhase() {}
    // 8. Render, before the end of frame.
    virtual void OnRenderPhase() {}
    // 8. After deferred destructions.
    virtual void OnEndOfFrame() {}

    // Not a phase: the application was paused or resumed (Engine::NotifyApplicationPause).
    virtual void OnApplicationPause(bool /*paused*/) {}
};

// The phases of the frame that a system can take part in, in frame order.
enum SystemPhase : std::uint8_t {
    kInputPhase,
    kPhysicsStepPhase,
    kPhysicsReportsPhase,
    kTweenPhase,
    kRenderPhase,
    kEndOfFramePhase,
    kSystemPhaseCount
};

constexpr std::uint8_t PhaseBit(SystemPhase phase) { return static_cast<std::uint8_t>(1u << phase); }

// The phases (as PhaseBit bits) that system type T takes part in: the calls it overrides (a member
// pointer to a call T does not override has the type of EngineSystem's own). The engine calls a
// system only in those, as most systems take part in one or two.
template <typename T>
constexpr std::uint8_t SystemPhasesOf() {
    using Call = void (EngineSystem::*)();
    std::uint8_t phases = 0;
    if (!std::is_same_v<decltype(&T::OnInputPhase), Call>) phases |= PhaseBit(kInputPhase);
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (EngineSystem::*)(float)>)
        phases |= PhaseBit(kPhysicsStepPhase);
    if (!std::is_same_v<decltype(&T::OnPhysicsReports), Call>) phases |= PhaseBit(kPhysicsReportsPhase);
    if (!std::is_same_v<decltype(&T::OnTweenPhase), Call>) phases |= PhaseBit(kTweenPhase);
    if (!std::is_same_v<decltype(&T::OnRenderPhase), Call>) phases |= PhaseBit(kRenderPhase);
    if (!std::is_same_v<decltype(&T::OnEndOfFrame), Call>) phases |= PhaseBit(kEndOfFramePhase);
    return phases;
}

} // namespace Platform
