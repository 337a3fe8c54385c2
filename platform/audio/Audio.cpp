/*
 * Passes effects to the backend in use, applying the mute switch and the application's pause
 * state. SetBackend makes the bank before it installs a backend, so Play can use bank_ directly
 * once backend_ is set.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"

namespace Platform {

Audio& Audio::Of(Engine& engine) { return engine.GetSystem<Audio>(); }

const SoundBank& Audio::Bank() {
    if (bank_ == nullptr) bank_ = std::make_unique<SoundBank>();
    return *bank_;
}

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    if (backend != nullptr) Bank();
    backend_ = std::move(backend);
    // OnApplicationPause reaches only the backend present at the time, so one installed during a
    // pause has to be told here.
    if (backend_ != nullptr) backend_->SetPaused(engine_.GetApplication().IsPaused());
}

void Audio::Play(SoundEffect effect, float volume, float pitch) {
    ++playCount_;
    // Without a backend nothing is heard, so the switch is not even read from the store.
    if (backend_ == nullptr || IsMuted()) return;
    backend_->Play(bank_->Samples(effect), std::clamp(volume, 0.0f, 1.0f), std::clamp(pitch, 0.25f, 4.0f));
}

bool Audio::IsMuted() {
    if (!mutedRead_) {
        muted_ = KeyValueStore::Of(engine_).GetInt(kMutedKey, 0) != 0;
        mutedRead_ = true;
    }
    return muted_;
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    // Keeps a later IsMuted from going to the store for a value already known.
    mutedRead_ = true;
    KeyValueStore::Of(engine_).SetInt(kMutedKey, muted ? 1 : 0);
    if (muted && backend_ != nullptr) backend_->StopAll();
}

void Audio::OnApplicationPause(bool paused) {
    if (backend_ != nullptr) backend_->SetPaused(paused);
}

} // namespace Platform
