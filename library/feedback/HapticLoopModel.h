#pragma once

#include <memory>

#include "platform/services/HapticType.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Feedback {

// The settings of a haptic loop: which pulse, how often, and on which clock.
class HapticLoopModel {
public:
    Platform::HapticType HapticType() const { return hapticType_; }
    void SetHapticType(Platform::HapticType type) { hapticType_ = type; }
    // Seconds between pulses; 0 or less pulses every frame.
    float Interval() const { return interval_; }
    void SetInterval(float seconds) { interval_ = seconds; }
    // True: the interval counts game time; false: real time.
    bool ScaledTime() const { return scaledTime_; }
    void SetScaledTime(bool scaled) { scaledTime_ = scaled; }

    // A new record with the same values.
    std::shared_ptr<HapticLoopModel> Clone() const { return std::make_shared<HapticLoopModel>(*this); }

    void ReadFields(Platform::FieldReader& fields);

private:
    Platform::HapticType hapticType_ = Platform::HapticType::LightImpact;
    float interval_ = 0.3f;
    bool scaledTime_ = true;
};

} // namespace Vornkit::Assembly::Feedback
