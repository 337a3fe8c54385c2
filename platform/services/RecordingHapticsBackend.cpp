/*
 * Records each pulse with the clock's current frame count, and copies the types out of those
 * records when asked.
 */
#include "platform/services/RecordingHapticsBackend.h"

#include "platform/core/Time.h"

namespace Platform {

void RecordingHapticsBackend::Play(HapticType type) {
    pulses_.push_back({type, time_ != nullptr ? time_->FrameCount() : 0});
}

std::vector<HapticType> RecordingHapticsBackend::Types() const {
    std::vector<HapticType> types;
    types.reserve(pulses_.size());
    for (const Pulse& pulse : pulses_) types.push_back(pulse.type);
    return types;
}

} // namespace Platform
