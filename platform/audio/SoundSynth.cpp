/*
 * Adds synthesised tones and noise to a buffer the caller owns, and scales the finished mix. Each
 * sound first grows the buffer through Reserve, then adds its samples, so sounds overlap freely in
 * whatever order they are added. Scaling comes last, since later additions would change the peak.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {
namespace {

constexpr float kTau = 6.28318530718f;

} // namespace

// The end rounds up while first and count round down, and existing samples keep their values. At
// 44100 Hz, start 0.5 and length 0.25 give first 22050, count 11025 and at least 33075 samples.
SoundSynth::Span SoundSynth::Reserve(std::vector<float>& out, float start, float length) const {
    const auto rate = static_cast<float>(sampleRate_);
    const auto end = static_cast<std::size_t>(std::ceil((start + length) * rate));
    if (out.size() < end) out.resize(end, 0.0f);
    return {static_cast<std::size_t>(start * rate), static_cast<std::size_t>(length * rate)};
}

void SoundSynth::Tone(std::vector<float>& out, float start, float length, float fromHz, float toHz, float gain,
                      float decay) const {
    const auto [first, count] = Reserve(out, start, length);
    const float dt = 1.0f / static_cast<float>(sampleRate_);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        const float along = t / length;
        const float hz = fromHz + (toHz - fromHz) * along;
        // Summing the phase keeps the wave continuous while the pitch glides.
        phase += kTau * hz * dt;
        // A 5 ms attack avoids a click; the tail fades to silence by the end.
        const float envelope = std::min(t / 0.005f, 1.0f) * std::exp(-decay * along) * (1.0f - along);
        // A little of the octave makes it less pure, more like a struck bell.
        out[first + i] += gain * envelope * (std::sin(phase) + 0.25f * std::sin(2.0f * phase));
    }
}

void SoundSynth::Noise(std::vector<float>& out, float start, float length, float fromHz, float toHz, float gain,
                       float attack) const {
    const auto [first, count] = Reserve(out, start, length);
    const float dt = 1.0f / static_cast<float>(sampleRate_);
    // The seed must not be zero, or the xorshift below would yield zeros forever.
    std::uint32_t state = 0x9E3779B9u;
    float low = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        const float t = static_cast<float>(i) * dt;
        const float along = t / length;
        const float corner = fromHz + (toHz - fromHz) * along;
        // The share of the gap closed per sample: about 0.13 for a 1000 Hz corner at 44100 Hz.
        const float k = 1.0f - std::exp(-kTau * corner * dt);
        low += k * (white - low);
        const float envelope = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
        out[first + i] += gain * envelope * (1.0f - along) * low;
    }
}

void SoundSynth::Normalise(std::vector<float>& out, float peak) {
    float loudest = 0.0f;
    for (const float sample : out) loudest = std::max(loudest, std::abs(sample));
    // An empty or silent buffer would divide by zero.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& sample : out) sample *= scale;
}

} // namespace Platform
