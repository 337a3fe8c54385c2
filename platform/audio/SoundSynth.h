#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

// Builds short mono sounds sample by sample: tones with pitch glides, filtered noise, and
// envelopes, mixed into one buffer of floats in -1..1 at a fixed sample rate. Noise comes from
// a fixed generator, so a sound is the same on every run and platform.
class SoundSynth {
public:
    explicit SoundSynth(int sampleRate) : sampleRate_(sampleRate) {}

    // A sine from `fromHz` gliding to `toHz`, starting at `start` seconds for `length` seconds,
    // with a quick attack and an exponential decay; added to `out` (grown as needed).
    void Tone(std::vector<float>& out, float start, float length, float fromHz, float toHz, float gain,
              float decay = 6.0f) const;
    // Noise through a one-pole low-pass whose corner glides from `fromHz` to `toHz`, shaped by a
    // rise over `attack` seconds and a fall to the end.
    void Noise(std::vector<float>& out, float start, float length, float fromHz, float toHz, float gain,
               float attack) const;
    // Scales the buffer so that its loudest sample is `peak`.
    static void Normalise(std::vector<float>& out, float peak);

    int SampleRate() const { return sampleRate_; }

private:
    struct Span {
        std::size_t first;
        std::size_t count;
    };
    // Grows `out` to hold the span and returns its first sample and length.
    Span Reserve(std::vector<float>& out, float start, float length) const;

    int sampleRate_;
};

} // namespace Platform
