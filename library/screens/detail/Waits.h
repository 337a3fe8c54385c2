#pragma once

// Promise adapters the screens share: waits of seconds and waits for a condition, and the check
// that a component a promise step needs is still there.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/promise/Promise.h"

namespace Platform {
class Component;
class Engine;
} // namespace Platform

namespace Vornkit::Assembly::Screens::detail {

// Resolves once `seconds` have passed on the game clock (scaledTime) or the real clock, counted
// by an interval in the tween engine. Zero or less: an already resolved promise.
Platform::Promise<void> WaitSeconds(Platform::Engine& engine, float seconds, bool scaledTime);
// `after`, then a wait of `seconds` measured from its resolution. Zero or less: `after` itself.
// A rejection passes on at once and starts no wait.
Platform::Promise<void> WaitSecondsAfter(const Platform::Promise<void>& after, Platform::Engine& engine, float seconds,
                                         bool scaledTime);
// Resolves at once when `condition` holds, else on the first routine phase at which it does. The
// wait runs on `context` and stays pending for ever if that component's object goes first.
Platform::Promise<void> WaitUntil(Platform::Component& context, std::function<bool()> condition);

// The target of `ref`; a step that finds it destroyed fails with a "missing object" error.
template <typename T>
T& Alive(const Platform::Ref<T>& ref, std::string_view what) {
    if (T* target = ref.Get()) return *target;
    throw std::runtime_error("missing object: the " + std::string(what) + " was destroyed");
}

} // namespace Vornkit::Assembly::Screens::detail
