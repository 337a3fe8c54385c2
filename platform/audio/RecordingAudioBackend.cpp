/*
 * Logs each Play call in order, keeping the samples' address only.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace Platform {

void RecordingAudioBackend::Play(const std::vector<float>& samples, float volume, float pitch) {
    played_.push_back({&samples, volume, pitch});
}

} // namespace Platform
