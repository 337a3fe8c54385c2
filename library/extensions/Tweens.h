#pragma once

#include "platform/promise/Promise.h"
#include "platform/tween/Tween.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Promises over tweens.
class Tweens {
public:
    // A promise resolved when `tween` completes. The tween's completion callback, if it had one,
    // still runs, and runs first; a completion callback set on the tween after this call replaces
    // the one that resolves, and the promise then never resolves. A tween that is killed without
    // completing, or had already ended, never resolves it. A null handle throws
    // std::invalid_argument "Tween is null" and changes nothing.
    static Platform::Promise<void> GetPromise(Platform::Tween tween);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
