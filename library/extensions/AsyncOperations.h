#pragma once

#include "platform/promise/Promise.h"

namespace Platform {
class SceneOperation;
} // namespace Platform

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Promises over the engine's background operations.
class AsyncOperations {
public:
    // A promise settled when `operation` completes: resolved when it succeeded, rejected with its
    // error when it failed. An operation that is already done settles the promise before this
    // returns. The operation keeps the resolving handler until it completes.
    static Platform::Promise<void> GetPromise(Platform::SceneOperation& operation);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
