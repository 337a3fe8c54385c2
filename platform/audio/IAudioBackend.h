#pragma once

#include <vector>

namespace Platform {

// What plays sounds on a device. A backend mixes the sounds it is given into its output from
// the next buffer on; it keeps a pointer to the samples, which the caller keeps unchanged and
// alive for as long as the backend. Play allocates nothing.
class IAudioBackend {
public:
    // Sounds a device backend plays at once; one more takes the place of one already playing.
    static constexpr int kVoices = 16;

    virtual ~IAudioBackend() = default;
    // Mono samples at the sound bank's rate; volume 0..1; pitch above 0 (2: an octave higher).
    virtual void Play(const std::vector<float>& samples, float volume, float pitch) = 0;
    // While paused the output is silent and the sounds being played wait where they are.
    virtual void SetPaused(bool paused) = 0;
    // Silences the sounds being played.
    virtual void StopAll() = 0;
};

} // namespace Platform
