/*
 * Turns waits into promises along two routes: Duration hangs the resolve on a tween sequence of
 * the engine, while the other waits hand a promise to a coroutine started on the caller's
 * component. Copies of a promise share one outcome, so settling the copy held there settles the
 * one returned.
 */
#include "library/promise_tools/PromiseTools.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenEngine.h"

namespace Vornkit::Assembly::Tools {
namespace {

// Coroutine parameters are copied into the routine's frame, so the routine owns its promise: when
// the scheduler drops the routine (its component is gone) the promise is released unresolved.
Platform::Routine ResolveAfterFrames(Platform::Promise<void> promise, int frames) {
    // With 2 frames the routine suspends twice and resolves on the second resumption; with 0 or a
    // negative count the body never runs and the resolve comes without a suspension.
    for (int counter = 0; counter < frames; ++counter) co_await Platform::NextFrame{};
    promise.Resolve();
}

Platform::Routine ResolveWhenTrue(Platform::Promise<void> promise, std::function<bool()> condition) {
    auto holds = Platform::WaitUntil{std::move(condition)};
    co_await holds;
    promise.Resolve();
}

} // namespace

Platform::Promise<void> PromiseTools::Duration(Platform::Engine& engine, float duration, bool scaledTime) {
    if (duration <= 0.0f) return Platform::Promise<void>::Resolved();
    Platform::Promise<void> elapsed;
    Platform::Sequence interval = Platform::TweenEngine::Of(engine).CreateSequence();
    interval.AppendInterval(duration);
    interval.SetIgnoreTimeScale(!scaledTime);
    interval.OnComplete([elapsed] { elapsed.Resolve(); });
    return elapsed;
}

Platform::Promise<void> PromiseTools::WaitUntil(Platform::Component& context, std::function<bool()> condition) {
    if (!condition) throw std::invalid_argument("PromiseTools::WaitUntil: no condition");
    Platform::Promise<void> reached;
    // Tested before the routine is made, so a condition that already holds costs no frame. The
    // move below must come after this call, as it gives the function away.
    if (condition()) {
        reached.Resolve();
        return reached;
    }
    context.StartRoutine(ResolveWhenTrue(reached, std::move(condition)));
    return reached;
}

Platform::Promise<void> PromiseTools::WaitFrame(Platform::Component& context) { return WaitFrames(context, 1); }

Platform::Promise<void> PromiseTools::WaitFrames(Platform::Component& context, int frames) {
    Platform::Promise<void> passed;
    context.StartRoutine(ResolveAfterFrames(passed, frames));
    return passed;
}

} // namespace Vornkit::Assembly::Tools
