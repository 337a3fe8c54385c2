/*
 * Chains timed, conditional and frame waits onto a promise by deferring each PromiseTools call
 * into a Then step. The component-based waits capture a WatchedContext when chained and call
 * Require when the step runs, so a component destroyed in between turns into a rejection instead
 * of a dangling reference.
 */
#include "library/extensions/Promises.h"

#include <string>
#include <utility>

#include "library/promise_tools/MissingObjectError.h"
#include "library/promise_tools/PromiseTools.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {
namespace {

using Tools::PromiseTools;

// The context as it stands when the chained step runs; throws (rejecting the step) when it is gone.
class WatchedContext {
public:
    // The context must be alive here: its owner's name is read now, because a destroyed component
    // could no longer supply it for the error.
    WatchedContext(Platform::Component& context, const char* step)
        : context_(context), name_(context.Owner().Name()), step_(step) {}

    // The reference is meant for immediate use within the step; holding it longer would bypass the
    // handle's check.
    Platform::Component& Require() const {
        Platform::Component* context = context_.Get();
        if (context == nullptr) throw Tools::MissingObjectError(step_, "the context component on", name_);
        return *context;
    }

private:
    Platform::Ref<Platform::Component> context_;
    std::string name_;
    // Not owned: the text must outlive the chain, which the string literals passed below do.
    const char* step_;
};

} // namespace

Platform::Promise<void> Promises::Duration(const Platform::Promise<void>& promise, Platform::Engine& engine,
                                           float duration, bool scaledTime) {
    // No step is chained on this path, so the engine is not touched.
    if (duration <= 0.0f) return promise;
    return promise.Then(
        [&engine, duration, scaledTime] { return PromiseTools::Duration(engine, duration, scaledTime); });
}

Platform::Promise<void> Promises::WaitUntil(const Platform::Promise<void>& promise, Platform::Component& context,
                                            std::function<bool()> condition) {
    // The condition moves into the step and is not handed to PromiseTools before the promise
    // resolves.
    return promise.Then([context = WatchedContext(context, "Promises.WaitUntil"), condition = std::move(condition)] {
        return PromiseTools::WaitUntil(context.Require(), condition);
    });
}

Platform::Promise<void> Promises::WaitFrame(const Platform::Promise<void>& promise, Platform::Component& context) {
    return promise.Then([context = WatchedContext(context, "Promises.WaitFrame")] {
        return PromiseTools::WaitFrame(context.Require());
    });
}

Platform::Promise<void> Promises::WaitFrames(const Platform::Promise<void>& promise, Platform::Component& context,
                                             int frames) {
    return promise.Then([context = WatchedContext(context, "Promises.WaitFrames"), frames] {
        return PromiseTools::WaitFrames(context.Require(), frames);
    });
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
