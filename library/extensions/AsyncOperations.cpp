/*
 * Turns the end of a scene operation into a settled promise, using the same settling step whether
 * the operation is already done or still running.
 */
#include "library/extensions/AsyncOperations.h"

#include "platform/core/SceneOperation.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {
namespace {

// Call it only for a finished operation: whatever has not failed counts as a success.
void Settle(const Platform::Promise<void>& promise, const Platform::SceneOperation& operation) {
    if (operation.Failed()) {
        promise.Reject(operation.Error());
    } else {
        promise.Resolve();
    }
}

} // namespace

Platform::Promise<void> AsyncOperations::GetPromise(Platform::SceneOperation& operation) {
    Platform::Promise<void> completed;
    if (operation.IsDone()) {
        // Completed is raised once; a handler added now would never run.
        Settle(completed, operation);
        return completed;
    }
    // The handler captures its own copy of the promise, and settling that copy settles the one
    // returned to the caller.
    operation.Completed().Subscribe([completed](Platform::SceneOperation& done) { Settle(completed, done); });
    return completed;
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
