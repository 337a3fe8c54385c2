#pragma once

#include <array>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "platform/audio/IAudioBackend.h"

namespace Platform {

class Log;

// Sound effects through SDL's audio: the default output device, mono floats at the sound
// bank's rate (SDL converts to what the device takes), a fixed set of voices mixed on SDL's
// audio thread. Without an output device (none attached, SDL's audio unavailable) it logs a
// warning with SDL's reason once and plays nothing; the game goes on silent. Tests run it on
// SDL's disk driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE), which writes the mixed output to
// a file.
class SdlAudioBackend final : public IAudioBackend {
public:
    // Starts SDL's audio subsystem (stopped again on destruction) and opens the output; `log`
    // must outlive this.
    explicit SdlAudioBackend(Log& log);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Takes a free voice, or the one furthest through its sound when all are busy.
    void Play(const std::vector<float>& samples, float volume, float pitch) override;
    void SetPaused(bool paused) override;
    void StopAll() override;

    bool IsOpen() const { return device_ != 0; }
    // Voices sounding now.
    int ActiveVoices() const;

private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        double position = 0.0;
        double step = 1.0;
        float volume = 0.0f;
    };

    static void FillBuffer(void* self, Uint8* stream, int length);
    void Mix(float* out, int frames);

    std::array<Voice, kVoices> voices_{};
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
};

} // namespace Platform
