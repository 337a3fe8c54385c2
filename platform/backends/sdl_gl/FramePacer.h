#pragma once

#include <chrono>

namespace Platform {

// Holds a loop to a target frame rate by sleeping until the next frame time, and measures the
// real time between frames. The schedule does not drift: frames are due at fixed intervals from
// the first, and a frame that ran late restarts the schedule instead of being followed by a burst.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer();

    // Waits until the next frame is due at `targetFrameRate` frames per second (no wait for 0 or
    // less, the engine's "as fast as possible") and returns the real seconds since the previous
    // call (since construction for the first), at most kMaxFrameSeconds so that a stall (a
    // breakpoint, a dragged window) does not become one huge game step.
    float Pace(int targetFrameRate);

    static constexpr float kMaxFrameSeconds = 0.25f;

private:
    Clock::time_point previous_;
    Clock::time_point due_;
    int dueRate_ = 0;
};

} // namespace Platform
