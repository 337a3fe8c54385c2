/*
 * Advances the clocks: at scale 0.5 and the default maximum, a 1 s stall adds 1 real, 0.333
 * unscaled and 0.167 game seconds.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace Platform {

void Time::BeginFrame(float realDt) {
    const float dt = std::max(realDt, 0.0f);
    realTime_ += dt;
    unscaledDeltaTime_ = std::min(dt, maximumDeltaTime_);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

} // namespace Platform
