#pragma once

#include <array>
#include <vector>

#include "platform/audio/SoundEffect.h"

namespace Platform {

// Every sound effect as mono samples (floats in -1..1), synthesised once when the bank is made
// (a few milliseconds) and kept unchanged: a backend may read them from its own thread.
class SoundBank {
public:
    static constexpr int kSampleRate = 44100;

    SoundBank();

    const std::vector<float>& Samples(SoundEffect effect) const { return samples_[static_cast<std::size_t>(effect)]; }

private:
    std::array<std::vector<float>, kSoundEffectCount> samples_;
};

} // namespace Platform
