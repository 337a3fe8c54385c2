/*
 * Synthesises the samples of the sound effects when the bank is constructed. Each effect has a
 * small recipe that adds tones and noise bursts at chosen start times to one buffer; the
 * constructor then normalises that buffer to the effect's own peak and stores it under the
 * effect's enum value. Playing an effect later needs no synthesis.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/SoundSynth.h"

namespace Platform {
namespace {

// Four notes, each `step` seconds after the one before.
void Arpeggio(const SoundSynth& synth, std::vector<float>& out, const float (&notes)[4], float step, float length,
              float decay) {
    // With a step of 0.08 and a length of 0.5, as in Chime, the notes start at 0, 0.08, 0.16 and
    // 0.24 seconds, so they ring over one another and the last ends at 0.74.
    for (int i = 0; i < 4; ++i) synth.Tone(out, step * static_cast<float>(i), length, notes[i], notes[i], 0.6f, decay);
}

std::vector<float> Whoosh(const SoundSynth& synth) {
    std::vector<float> out;
    synth.Noise(out, 0.0f, 0.32f, 500.0f, 2600.0f, 1.0f, 0.12f);
    return out;
}

std::vector<float> Land(const SoundSynth& synth) {
    std::vector<float> out;
    synth.Tone(out, 0.0f, 0.12f, 180.0f, 90.0f, 0.9f, 9.0f);
    synth.Noise(out, 0.0f, 0.06f, 3000.0f, 800.0f, 0.8f, 0.002f);
    return out;
}

std::vector<float> Slide(const SoundSynth& synth) {
    std::vector<float> out;
    synth.Noise(out, 0.0f, 0.45f, 1400.0f, 500.0f, 1.0f, 0.03f);
    return out;
}

// A bright coin-like pair of notes; the caller's pitch raises it for larger values.
std::vector<float> Pay(const SoundSynth& synth) {
    std::vector<float> out;
    synth.Tone(out, 0.0f, 0.14f, 988.0f, 988.0f, 0.7f, 3.0f);
    // Starts at 0.07, halfway through the first note's 0.14 seconds, so the two overlap.
    synth.Tone(out, 0.07f, 0.32f, 1319.0f, 1319.0f, 0.8f, 4.0f);
    return out;
}

std::vector<float> Chime(const SoundSynth& synth) {
    std::vector<float> out;
    const float notes[] = {784.0f, 988.0f, 1175.0f, 1568.0f};
    Arpeggio(synth, out, notes, 0.08f, 0.5f, 3.0f);
    return out;
}

std::vector<float> Steps(const SoundSynth& synth) {
    std::vector<float> out;
    for (int i = 0; i < 3; ++i) {
        // Steps fall at 0, 0.22 and 0.44 seconds; each thud lasts 0.08, which leaves 0.14 seconds
        // between them.
        const float at = 0.22f * static_cast<float>(i);
        synth.Tone(out, at, 0.08f, 120.0f, 70.0f, 0.9f, 8.0f);
        synth.Noise(out, at, 0.05f, 900.0f, 300.0f, 0.5f, 0.002f);
    }
    return out;
}

std::vector<float> Fanfare(const SoundSynth& synth) {
    std::vector<float> out;
    const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
    Arpeggio(synth, out, notes, 0.13f, 0.4f, 2.5f);
    // The last chord rings longer.
    synth.Tone(out, 0.52f, 0.9f, 784.0f, 784.0f, 0.4f, 2.0f);
    synth.Tone(out, 0.52f, 0.9f, 1047.0f, 1047.0f, 0.5f, 2.0f);
    return out;
}

std::vector<float> Fall(const SoundSynth& synth) {
    std::vector<float> out;
    synth.Tone(out, 0.0f, 0.35f, 392.0f, 370.0f, 0.6f, 1.5f);
    // Each note starts 0.05 seconds before the previous one ends (0.3 against 0.35, then 0.6
    // against 0.65), so the fall has no gaps.
    synth.Tone(out, 0.3f, 0.35f, 330.0f, 311.0f, 0.6f, 1.5f);
    synth.Tone(out, 0.6f, 0.8f, 262.0f, 196.0f, 0.7f, 2.0f);
    return out;
}

std::vector<float> Tap(const SoundSynth& synth) {
    std::vector<float> out;
    synth.Tone(out, 0.0f, 0.06f, 1600.0f, 1100.0f, 0.8f, 7.0f);
    return out;
}

} // namespace

SoundBank::SoundBank() {
    const SoundSynth synth(kSampleRate);
    // Loudness between effects is set by the peak given here, not in the recipes: both throws
    // share Whoosh, with peaks of 0.7 and 0.35. The enum value picks the slot, so the order of the
    // calls does not matter.
    auto set = [this](SoundEffect effect, std::vector<float> samples, float peak) {
        SoundSynth::Normalise(samples, peak);
        samples_[static_cast<std::size_t>(effect)] = std::move(samples);
    };
    set(SoundEffect::Throw, Whoosh(synth), 0.7f);
    set(SoundEffect::ComputerThrow, Whoosh(synth), 0.35f);
    set(SoundEffect::RollLand, Land(synth), 0.6f);
    set(SoundEffect::RollSlide, Slide(synth), 0.3f);
    set(SoundEffect::ZonePay, Pay(synth), 0.6f);
    set(SoundEffect::NextStep, Chime(synth), 0.6f);
    set(SoundEffect::WalkBack, Steps(synth), 0.45f);
    set(SoundEffect::Win, Fanfare(synth), 0.7f);
    set(SoundEffect::Lose, Fall(synth), 0.6f);
    set(SoundEffect::ButtonTap, Tap(synth), 0.5f);
}

} // namespace Platform
