#include "platform/backends/sdl_gl/FramePacer.h"

#include <algorithm>
#include <thread>

namespace Platform {

FramePacer::FramePacer() : previous_(Clock::now()), due_(previous_) {}

float FramePacer::Pace(int targetFrameRate) {
    if (targetFrameRate > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        const Clock::time_point now = Clock::now();
        // A new rate, or a frame that ran more than a period late, starts the schedule again from
        // the start of this frame.
        if (dueRate_ != targetFrameRate || now - due_ > period) due_ = previous_;
        dueRate_ = targetFrameRate;
        due_ += period;
        std::this_thread::sleep_until(due_);
    } else {
        dueRate_ = 0;
    }
    const Clock::time_point now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - previous_).count();
    previous_ = now;
    return std::min(seconds, kMaxFrameSeconds);
}

} // namespace Platform
