#pragma once

#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace Platform {

// Keeps every sound it is asked to play, for tests that check which effects the game plays and
// how (a device backend is tested on its own against SDL's disk driver).
class RecordingAudioBackend final : public IAudioBackend {
public:
    struct Played {
        const std::vector<float>* samples = nullptr;
        float volume = 0.0f;
        float pitch = 0.0f;
    };

    void Play(const std::vector<float>& samples, float volume, float pitch) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void StopAll() override { ++stops_; }

    const std::vector<Played>& PlayedSounds() const { return played_; }
    bool IsPaused() const { return paused_; }
    int StopCount() const { return stops_; }

private:
    std::vector<Played> played_;
    bool paused_ = false;
    int stops_ = 0;
};

} // namespace Platform
