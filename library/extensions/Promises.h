#pragma once

#include <functional>

#include "platform/promise/Promise.h"

namespace Platform {
class Component;
class Engine;
} // namespace Platform

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Waits chained on a promise: each waits for `promise` first and starts its own wait (see
// Tools::PromiseTools) only when `promise` resolves, so a delay is measured from that moment. A
// rejection of `promise` passes straight through, at once, and no wait is started.
//
// Liveness: `context` is watched by a handle. When it has been destroyed by the time `promise`
// resolves, the chain rejects with Tools::MissingObjectError naming the operation and the object.
// `engine` must outlive the chain.
class Promises {
public:
    // `promise` itself (the same handle) when `duration` is 0 or less; otherwise a promise resolved
    // `duration` seconds (game or real time) after `promise` resolved.
    static Platform::Promise<void> Duration(const Platform::Promise<void>& promise, Platform::Engine& engine,
                                            float duration, bool scaledTime = true);

    static Platform::Promise<void> WaitUntil(const Platform::Promise<void>& promise, Platform::Component& context,
                                             std::function<bool()> condition);
    static Platform::Promise<void> WaitFrame(const Platform::Promise<void>& promise, Platform::Component& context);
    static Platform::Promise<void> WaitFrames(const Platform::Promise<void>& promise, Platform::Component& context,
                                              int frames);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
