/*
 * Bridges a tween's completion callback to a promise.
 */
#include "library/extensions/Tweens.h"

#include <stdexcept>
#include <utility>

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

Platform::Promise<void> Tweens::GetPromise(Platform::Tween tween) {
    if (tween == Platform::Tween{}) throw std::invalid_argument("Tween is null");
    Platform::Promise<void> completed;
    // The earlier callback is taken out while the new one is being built, before OnComplete
    // installs it, so it is kept and not overwritten.
    tween.OnComplete([earlier = tween.TakeOnComplete(), completed]() mutable {
        if (earlier) earlier();
        completed.Resolve();
    });
    return completed;
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
