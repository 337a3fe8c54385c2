#pragma once

// A minimal stand-in of the camera controller contract (presets and shake models, each played by
// Shake(shake, scaledTime)), with a controller that records the shakes it is asked for.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "library/feedback/FeedbackController.h"
#include "platform/core/Component.h"
#include "platform/services/RecordingHapticsBackend.h"

namespace FeedbackTest {

enum class StandInShakes { ShortLight, Light, Medium };

struct StandInShakeModel {
    float duration = 1.0f;
    float strength = 1.0f;
    int vibrato = 20;
    int randomness = 90;
    bool fadeOut = true;
};

class StandInCameraController : public Platform::Component {
public:
    virtual void Shake(StandInShakes shake, bool scaledTime) = 0;
    virtual void Shake(const StandInShakeModel& shake, bool scaledTime) = 0;
};

// Writes "<preset or values> <scaledTime> after <pulses so far> pulses" for every shake.
class ShakeRecordingCameraController final : public StandInCameraController {
public:
    void Shake(StandInShakes shake, bool scaledTime) override {
        Record(fmt::format("preset {}", static_cast<int>(shake)), scaledTime);
    }
    void Shake(const StandInShakeModel& s, bool scaledTime) override {
        Record(fmt::format("model {} {} {} {} {}", s.duration, s.strength, s.vibrato, s.randomness, s.fadeOut),
               scaledTime);
    }

    std::vector<std::string> shakes;
    const Platform::RecordingHapticsBackend* pulses = nullptr;

private:
    void Record(const std::string& what, bool scaledTime) {
        shakes.push_back(
            fmt::format("{} {} after {} pulses", what, scaledTime, pulses != nullptr ? pulses->Pulses().size() : 0));
    }
};

} // namespace FeedbackTest

template <>
struct Vornkit::Assembly::Feedback::CameraShakeContract<FeedbackTest::StandInShakes> {
    using Type = FeedbackTest::StandInCameraController;
};
template <>
struct Vornkit::Assembly::Feedback::CameraShakeContract<FeedbackTest::StandInShakeModel> {
    using Type = FeedbackTest::StandInCameraController;
};
