#pragma once

#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace Platform {

class Log;

// Sound effects through the page's Web Audio API. Browsers keep a page's audio suspended until
// the player touches it, so the AudioContext is made (or resumed) by the first touch, click or key
// of the page; effects asked for before that go unheard. Each effect's samples are copied into an
// AudioBuffer the first time it plays and kept for every later play; a play is one buffer source
// with its own gain, at most IAudioBackend::kVoices at once (the oldest gives way). Pausing
// suspends the context, so what plays waits where it is. A page without Web Audio gets a warning
// once and the game plays on silent.
class WebAudioBackend final : public IAudioBackend {
public:
    // `log` must outlive this backend.
    explicit WebAudioBackend(Log& log);
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    // Allocates nothing on the C++ side.
    void Play(const std::vector<float>& samples, float volume, float pitch) override;
    void SetPaused(bool paused) override;
    void StopAll() override;

    // Whether the page offers Web Audio at all.
    bool HasWebAudio() const { return hasWebAudio_; }

private:
    bool hasWebAudio_ = false;
};

} // namespace Platform
