#pragma once

#include "platform/input/Key.h"
#include "platform/input/ScreenMetrics.h"
#include "platform/math/Vector.h"

namespace Platform {

// What a touch source reports to the input system while it is polled, in the order things
// happened since the previous poll. Positions are screen pixels, origin at the bottom left.
class IInputFeed {
public:
    virtual ~IInputFeed() = default;

    // A finger touched the screen. A finger id that is already down is taken as a move.
    virtual void FingerDown(int fingerId, const Vector2& position) = 0;
    // A finger that is down moved. An unknown finger id is taken as going down there.
    virtual void FingerMoved(int fingerId, const Vector2& position) = 0;
    // A finger left the screen. An unknown finger id is ignored.
    virtual void FingerUp(int fingerId, const Vector2& position) = 0;
    // The platform took a touch away (a system gesture, the window lost focus). Unknown ids are ignored.
    virtual void FingerCancelled(int fingerId) = 0;
    // Key presses; repeats of a held key and releases of a key that is not held are ignored.
    virtual void KeyDown(Key key) = 0;
    virtual void KeyUp(Key key) = 0;
    // The screen's size or density changed (also reported once at start). A size of 0 or less is
    // ignored (a minimised window); a negative density counts as unknown (0).
    virtual void ScreenChanged(const ScreenMetrics& screen) = 0;
};

} // namespace Platform
