#pragma once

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
};

} // namespace Platform
