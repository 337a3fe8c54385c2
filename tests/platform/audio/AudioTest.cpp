/*
 * Tests the sound service from synthesis to playback. The bank's samples are measured directly,
 * while the service is driven through a recording backend that keeps what it was told to play, so
 * no audio device is needed. Mute state travels through the engine's key-value store, and pause
 * state through the engine's application notifications. The recorder must be installed before the
 * call under test, because it only sees what is sent to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using Platform::Audio;
using Platform::SoundBank;
using Platform::SoundEffect;

TEST(SoundBankTest, EveryEffectIsShortAudibleAndInRangeAndTheSameEveryTime) {
    const SoundBank bank;
    const SoundBank again;
    // Going by index up to the count covers a newly added effect without a change here.
    for (std::size_t e = 0; e < Platform::kSoundEffectCount; ++e) {
        const auto effect = static_cast<SoundEffect>(e);
        const auto& samples = bank.Samples(effect);
        SCOPED_TRACE(std::string(Platform::SoundEffectName(effect)));
        const float seconds = static_cast<float>(samples.size()) / SoundBank::kSampleRate;
        EXPECT_GT(seconds, 0.04f);
        EXPECT_LT(seconds, 2.0f) << "an effect, not a tune";
        // The peak guards against clipping, and the root mean square against an effect that is
        // nearly silent but has one loud sample.
        float peak = 0.0f;
        double energy = 0.0;
        for (const float s : samples) {
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.02) << "audible";
        EXPECT_EQ(samples, again.Samples(effect)) << "synthesised the same on every run";
    }
    // The computers' whoosh is the player's, quieter.
    const auto peakOf = [&](SoundEffect effect) {
        float peak = 0.0f;
        for (const float s : bank.Samples(effect)) peak = std::max(peak, std::abs(s));
        return peak;
    };
    // The factor leaves a clear margin: with a player peak of 0.5, the computers' peak would have
    // to stay below 0.3.
    EXPECT_LT(peakOf(SoundEffect::ComputerThrow), peakOf(SoundEffect::Throw) * 0.6f);
}

class AudioTest : public TestSupport::EngineFixture {
protected:
    Audio& Sound() { return Audio::Of(GetEngine()); }
};

// The first call is in range and passes through unchanged. The second goes over both limits:
// volume 3 becomes 1 and pitch 100 becomes 4.
TEST_F(AudioTest, EffectsGoToTheBackendWithTheirSamplesVolumeAndPitchClamped) {
    auto& recorder = Sound().UseBackend<Platform::RecordingAudioBackend>();
    Sound().Play(SoundEffect::ZonePay, 0.5f, 1.5f);
    Sound().Play(SoundEffect::Win, 3.0f, 100.0f);
    ASSERT_EQ(recorder.PlayedSounds().size(), 2u);
    // Addresses are compared, so the backend must be handed the bank's own sample buffer and not a
    // copy.
    EXPECT_EQ(recorder.PlayedSounds()[0].samples, &Sound().Bank().Samples(SoundEffect::ZonePay));
    EXPECT_FLOAT_EQ(recorder.PlayedSounds()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(recorder.PlayedSounds()[0].pitch, 1.5f);
    EXPECT_EQ(recorder.PlayedSounds()[1].samples, &Sound().Bank().Samples(SoundEffect::Win));
    EXPECT_FLOAT_EQ(recorder.PlayedSounds()[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(recorder.PlayedSounds()[1].pitch, 4.0f);
    EXPECT_EQ(Sound().PlayCount(), 2);
}

TEST_F(AudioTest, WithoutABackendEffectsAreCountedAndTheStoreIsNotTouched) {
    Sound().Play(SoundEffect::Throw);
    EXPECT_EQ(Sound().PlayCount(), 1);
    // Playing must not write a default mute setting; the key appears only once somebody uses the
    // switch.
    EXPECT_FALSE(Platform::KeyValueStore::Of(GetEngine()).HasKey(Audio::kMutedKey));
}

TEST_F(AudioTest, TheMuteSwitchSilencesIsStoredAndIsReadBackByTheNextRun) {
    auto& recorder = Sound().UseBackend<Platform::RecordingAudioBackend>();
    Sound().SetMuted(true);
    // Muting also stops what is already sounding, rather than only blocking later effects.
    EXPECT_EQ(recorder.StopCount(), 1);
    Sound().Play(SoundEffect::ButtonTap);
    EXPECT_TRUE(recorder.PlayedSounds().empty());
    EXPECT_EQ(Platform::KeyValueStore::Of(GetEngine()).GetInt(Audio::kMutedKey), 1);

    // A new service over the same store, as in the next run.
    Audio next(GetEngine());
    auto& nextRecorder = next.UseBackend<Platform::RecordingAudioBackend>();
    // The new service was never told to mute, so the value can only have come from the store.
    EXPECT_TRUE(next.IsMuted());
    next.SetMuted(false);
    next.Play(SoundEffect::ButtonTap);
    EXPECT_EQ(nextRecorder.PlayedSounds().size(), 1u);
}

TEST_F(AudioTest, SoundPausesAndResumesWithTheApplication) {
    auto& recorder = Sound().UseBackend<Platform::RecordingAudioBackend>();
    GetEngine().NotifyApplicationPause(true);
    EXPECT_TRUE(recorder.IsPaused());
    GetEngine().NotifyApplicationPause(false);
    EXPECT_FALSE(recorder.IsPaused());
    // A backend installed while paused starts paused.
    GetEngine().NotifyApplicationPause(true);
    auto& late = Sound().UseBackend<Platform::RecordingAudioBackend>();
    // The new recorder got no pause notification of its own, so the service has to pass the
    // current state on when it installs a backend.
    EXPECT_TRUE(late.IsPaused());
}

} // namespace
