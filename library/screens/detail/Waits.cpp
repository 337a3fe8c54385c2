/*
 * Turns tween intervals and polled conditions into promises. Waits that are already over take a
 * short path and start no interval or routine.
 */
#include "library/screens/detail/Waits.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/TweenEngine.h"

namespace Vornkit::Assembly::Screens::detail {

namespace {

// The wait is a named local: GCC 12 may destroy a temporary awaitable of a co_await twice.
Platform::Routine ResolveWhen(std::function<bool()> condition, Platform::Promise<void> done) {
    // Condition and promise are by-value parameters, so they live in the coroutine frame while it
    // is suspended.
    const Platform::WaitUntil wait{std::move(condition)};
    co_await wait;
    done.Resolve();
}

} // namespace

Platform::Promise<void> WaitSeconds(Platform::Engine& engine, float seconds, bool scaledTime) {
    Platform::Promise<void> done;
    if (seconds <= 0.0f) {
        done.Resolve();
        return done;
    }
    Platform::Sequence interval = Platform::TweenEngine::Of(engine).CreateSequence();
    // The lambda's copy of `done` shares its state with the one returned, so resolving it settles
    // the caller's promise.
    interval.AppendInterval(seconds).SetIgnoreTimeScale(!scaledTime).OnComplete([done] { done.Resolve(); });
    return done;
}

Platform::Promise<void> WaitSecondsAfter(const Platform::Promise<void>& after, Platform::Engine& engine, float seconds,
                                         bool scaledTime) {
    if (seconds <= 0.0f) return after;
    // Only a pointer is captured, so the engine must still exist when `after` resolves.
    Platform::Engine* clock = &engine;
    return after.Then([clock, seconds, scaledTime] { return WaitSeconds(*clock, seconds, scaledTime); });
}

Platform::Promise<void> WaitUntil(Platform::Component& context, std::function<bool()> condition) {
    Platform::Promise<void> done;
    // This first check runs inside the call, before the caller has the promise.
    if (condition()) {
        done.Resolve();
        return done;
    }
    context.StartRoutine(ResolveWhen(std::move(condition), done));
    return done;
}

} // namespace Vornkit::Assembly::Screens::detail
