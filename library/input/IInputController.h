#pragma once

#include <functional>

#include "platform/events/Event.h"
#include "platform/math/Vector.h"
#include "platform/promise/Promise.h"

namespace Vornkit::Assembly::Input {

// The game's single source of touch input: whether a counting touch is down, the finger's
// movement since the last frame, touch start and end events, and one-shot callbacks run at the
// next touch. Positions are screen pixels, origin at the bottom left.
class IInputController {
public:
    virtual ~IInputController() = default;

    // True in a frame when at least one touch exists and touches count (no filter, or a pressed one).
    virtual bool IsTouching() const = 0;
    // Movement of touch 0 since the previous frame, in inches; zero in the frame it begins.
    virtual Platform::Vector2 FrameDelta() const = 0;

    // Raised with true at every touch start, with false at a touch end that leaves no counting touch.
    virtual Platform::Event<bool>& Touch() = 0;
    // Raised for every finger that goes down while touches count.
    virtual Platform::Event<>& TouchStart() = 0;
    // Raised for each index released in the frame that leaves no counting touch.
    virtual Platform::Event<>& TouchEnd() = 0;

    // Queues `callback` to run at the next touch start, or at the end of the next frame update that
    // sees a counting touch, whichever comes first. An empty callback throws std::invalid_argument.
    virtual void OnSingleTouch(std::function<void()> callback) = 0;
    // Resolved at once while IsTouching(); otherwise resolved when the single-touch queue next runs.
    virtual Platform::Promise<void> OnSingleTouch() = 0;

    // The position of the first touch in this frame's list, filters ignored. Callers ask only while
    // a touch is down; without one it is the last recorded position of touch 0.
    virtual Platform::Vector2 GetTouchPosition() const = 0;
};

} // namespace Vornkit::Assembly::Input
