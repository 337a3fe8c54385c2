#pragma once

#include "platform/math/Vector.h"

namespace Platform {

// Where a touch is in its life during the current frame.
enum class TouchPhase {
    Began,      // the finger went down this frame
    Moved,      // it moved since the previous frame
    Stationary, // it is down and did not move
    Ended,      // it was lifted; the touch leaves the list the frame after
    Cancelled,  // the platform took it away (a system gesture); leaves the list the frame after
};

// One touch of the current frame.
struct Touch {
    // Stable for the life of the touch; the platform may reuse it for a later touch.
    int fingerId = 0;
    // Place in this frame's touch list (0 for the first). Not stable: when an earlier touch leaves
    // the list, the later ones move down one place.
    int index = 0;
    // Screen pixels, origin at the bottom-left corner, x to the right, y upwards.
    Vector2 position{0.0f};
    // Movement since the previous frame, in pixels (zero in the Began frame).
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Platform
