#pragma once

#include <functional>

#include "platform/promise/Promise.h"

namespace Platform {
class Component;
class Engine;
} // namespace Platform

namespace Vornkit::Assembly::Tools {

// Promises over the engine's clocks: waits of seconds (a tween interval, owned by nobody), and waits
// of frames or for a condition (a routine on a component that the caller passes as `context`). The
// promises they make resolve once and never reject.
//
// Liveness: a frame or condition wait lives on `context`. When that component is destroyed or its
// object deactivated, the routine is dropped and its promise stays pending for ever; nothing is
// resumed into a freed component (disabling the component alone does not stop the wait).
class PromiseTools {
public:
    // Resolves in the frame in which `duration` seconds have passed: game time, which stretches,
    // shrinks or stops with the time scale, when `scaledTime`; real time otherwise. A duration of 0
    // or less gives a promise that is already resolved. Runs in `engine`'s tween phase; the wait
    // cannot be cancelled.
    static Platform::Promise<void> Duration(Platform::Engine& engine, float duration, bool scaledTime = true);

    // Calls `condition` at once: when it holds, the promise is resolved before this returns.
    // Otherwise it is re-evaluated once a frame in the routine phase (from the next frame on) and
    // the promise resolves at the first evaluation that holds. An empty `condition` throws
    // std::invalid_argument.
    static Platform::Promise<void> WaitUntil(Platform::Component& context, std::function<bool()> condition);

    // Resolves in the next frame's routine phase, never in the current frame.
    static Platform::Promise<void> WaitFrame(Platform::Component& context);

    // Resolves `frames` frames later; with 0 or fewer frames it is resolved when this returns.
    static Platform::Promise<void> WaitFrames(Platform::Component& context, int frames);
};

} // namespace Vornkit::Assembly::Tools
