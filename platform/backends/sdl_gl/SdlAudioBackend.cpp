/*
 * Mixes mono sounds into SDL's output stream. Play puts a sound in a voice slot, and SDL's audio
 * thread calls FillBuffer, whose Mix advances the voices and frees those that have ended. The
 * slots are shared between threads, so the public methods hold the device lock while touching
 * them; SDL holds the same lock around the callback.
 */
#include "platform/backends/sdl_gl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace Platform {

SdlAudioBackend::SdlAudioBackend(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("SdlAudioBackend: no sound, SDL audio cannot start: ") + SDL_GetError());
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = SoundBank::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 12 ms a buffer: short enough that a sound starts with its frame.
    wanted.samples = 512;
    wanted.callback = &SdlAudioBackend::FillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Allowing no changes (the last 0) makes SDL convert for the device, so the callback gets mono
    // floats whatever the hardware takes. The device opens paused and is started below.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        log.Warning(std::string("SdlAudioBackend: no sound, no audio output: ") + SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device first ends the callbacks, which use this object.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The voice keeps a pointer to `samples`, not a copy, so the vector must stay alive and unchanged
// until the sound has ended or StopAll has run.
void SdlAudioBackend::Play(const std::vector<float>& samples, float volume, float pitch) {
    if (device_ == 0 || samples.empty()) return;
    SDL_LockAudioDevice(device_);
    Voice* chosen = &voices_[0];
    for (Voice& voice : voices_) {
        if (voice.samples == nullptr) {
            chosen = &voice;
            break;
        }
        // Progress is a share of the sound's length: a voice at 900 of 1200 samples (0.75) is
        // replaced before one at 300 of 1000 (0.3). On a tie the earlier slot is taken.
        const double along = voice.position / static_cast<double>(voice.samples->size());
        const double chosenAlong =
            chosen->samples == nullptr ? 0.0 : chosen->position / static_cast<double>(chosen->samples->size());
        if (along > chosenAlong) chosen = &voice;
    }
    *chosen = Voice{&samples, 0.0, static_cast<double>(pitch), volume};
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::StopAll() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    voices_.fill(Voice{});
    SDL_UnlockAudioDevice(device_);
}

int SdlAudioBackend::ActiveVoices() const {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    const auto count =
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples != nullptr; });
    SDL_UnlockAudioDevice(device_);
    return static_cast<int>(count);
}

void SdlAudioBackend::FillBuffer(void* self, Uint8* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float));
    // Mix adds to what is there, so the buffer has to start as silence.
    std::fill_n(out, frames, 0.0f);
    static_cast<SdlAudioBackend*>(self)->Mix(out, frames);
}

void SdlAudioBackend::Mix(float* out, int frames) {
    for (Voice& voice : voices_) {
        if (voice.samples == nullptr) continue;
        const std::vector<float>& samples = *voice.samples;
        // Interpolation reads samples[at + 1], so a voice ends at the last index. Play refuses
        // empty sounds, which keeps size() - 1 from wrapping.
        const double end = static_cast<double>(samples.size() - 1);
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= end) {
                voice = Voice{};
                break;
            }
            // Linear interpolation between neighbours plays a pitched sound without steps.
            const auto at = static_cast<std::size_t>(voice.position);
            const auto frac = static_cast<float>(voice.position - static_cast<double>(at));
            out[i] += voice.volume * (samples[at] + (samples[at + 1] - samples[at]) * frac);
            voice.position += voice.step;
        }
    }
    // Several loud sounds at once must not wrap around.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace Platform
