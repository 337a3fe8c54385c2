#pragma once

#include <cstdint>
#include <vector>

#include "platform/services/IHapticsBackend.h"

namespace Platform {

class Time;

// A backend that plays nothing and keeps every pulse with the frame it came in, for tests and for
// headless runs that want to see what a player would have felt.
class RecordingHapticsBackend final : public IHapticsBackend {
public:
    struct Pulse {
        HapticType type = HapticType::None;
        // The engine's frame count when the pulse was played (0 without a clock).
        std::int64_t frame = 0;
        bool operator==(const Pulse&) const = default;
    };

    // `time`, when given, stamps each pulse with its frame; it must outlive the backend.
    explicit RecordingHapticsBackend(const Time* time = nullptr) : time_(time) {}

    void Play(HapticType type) override;

    const std::vector<Pulse>& Pulses() const { return pulses_; }
    // Only the types, oldest first.
    std::vector<HapticType> Types() const;
    void Clear() { pulses_.clear(); }

private:
    const Time* time_;
    std::vector<Pulse> pulses_;
};

} // namespace Platform
