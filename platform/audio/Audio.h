#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/audio/IAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundEffect.h"
#include "platform/core/EngineSystem.h"

namespace Platform {

class Engine;

// The engine's sound effects: plays one effect through the backend in use. Without a backend
// (the headless default) effects go nowhere but are still counted. The window backend installs
// the device's own; tests install a RecordingAudioBackend or a device backend on SDL's disk
// driver. The mute switch is kept in the key-value store, so it holds from one run to the next;
// sound pauses while the application is paused.
class Audio final : public EngineSystem {
public:
    // The store key of the mute switch (1: muted).
    static constexpr const char* kMutedKey = "soundMuted";

    // The engine's audio service (made with the platform's systems).
    static Audio& Of(Engine& engine);
    explicit Audio(Engine& engine) : engine_(engine) {}

    // Replaces the backend with a new T made from `args`; returns it. The sound bank is made
    // with the first backend.
    template <typename T, typename... Args>
    T& UseBackend(Args&&... args) {
        auto backend = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *backend;
        SetBackend(std::move(backend));
        return ref;
    }
    // nullptr leaves the service without a backend.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend* Backend() const { return backend_.get(); }
    // The effects' samples (made when first asked for, or with the first backend).
    const SoundBank& Bank();

    // Plays one effect at a volume (0..1, clamped) and pitch (clamped to 0.25..4); nothing while
    // muted. Allocates nothing.
    void Play(SoundEffect effect, float volume = 1.0f, float pitch = 1.0f);
    // Effects asked for so far, heard or not.
    std::int64_t PlayCount() const { return playCount_; }

    // The mute switch, read from the store when first asked; muting silences what is playing.
    bool IsMuted();
    void SetMuted(bool muted);

    void OnApplicationPause(bool paused) override;

private:
    Engine& engine_;
    // Declared first so it goes last: a backend may read the samples until it is closed.
    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<IAudioBackend> backend_;
    std::int64_t playCount_ = 0;
    bool muted_ = false;
    bool mutedRead_ = false;
};

} // namespace Platform
