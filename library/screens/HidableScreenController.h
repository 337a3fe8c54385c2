#pragma once

#include "library/screens/ScreenController.h"

namespace Vornkit::Assembly::Screens::Controller {

// A screen that others can hide for a while: every TryHide is counted, and the screen comes back
// (instantly) only when each has been matched by a TryUnhide.
class HidableScreenController : public ScreenController {
public:
    // On a shown screen: counts the request and hides it instantly the first time. On a hidden
    // screen: nothing, and nothing is counted.
    Platform::Promise<void> TryHide();
    // Uncounts one request; the last one shows the screen instantly and then clears IsHidden.
    // Without outstanding requests: nothing.
    Platform::Promise<void> TryUnhide();

    bool IsHidden() const { return isHidden_; }
    // Outstanding hide requests.
    int HideSemaphore() const { return hideSemaphore_; }

private:
    int hideSemaphore_ = 0;
    bool isHidden_ = false;
};

} // namespace Vornkit::Assembly::Screens::Controller
