#pragma once

#include "platform/input/IInputFeed.h"

namespace Platform {

// A backend's touches, keys and screen: the desktop window (mouse as touch 0, real touch events),
// the phone's touch screen, or a script for tests and bots. Polled once per frame, at the start
// of the frame, on the main thread.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;

    // Reports to `feed` everything that happened since the previous poll, in order.
    virtual void Poll(IInputFeed& feed) = 0;
};

} // namespace Platform
