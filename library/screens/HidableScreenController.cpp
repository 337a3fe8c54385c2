/*
 * Keeps a count of hide requests beside a hidden flag, and toggles the screen only when the flag
 * or the count calls for it. Requests that need no toggle get an already resolved promise.
 */
#include "library/screens/HidableScreenController.h"

namespace Vornkit::Assembly::Screens::Controller {

using Platform::Promise;

Promise<void> HidableScreenController::TryHide() {
    if (!IsShowing()) return Promise<void>::Resolved();
    const bool wasHidden = isHidden_;
    ++hideSemaphore_;
    if (wasHidden) return Promise<void>::Resolved();
    isHidden_ = true;
    return Toggle(false, true, 1.0f);
}

Promise<void> HidableScreenController::TryUnhide() {
    if (hideSemaphore_ <= 0) return Promise<void>::Resolved();
    // With two requests outstanding, the first call leaves 1 and returns; the second reaches 0 and
    // shows the screen.
    if (--hideSemaphore_ > 0) return Promise<void>::Resolved();
    const Platform::Ref<HidableScreenController> self(this);
    return Toggle(true, true, 1.0f).Then([self] {
        if (HidableScreenController* screen = self.Get()) screen->isHidden_ = false;
    });
}

} // namespace Vornkit::Assembly::Screens::Controller
