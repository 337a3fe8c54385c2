/*
 * Plays effects through the SDL audio backend and judges them by the samples that end up in a
 * file. A test marks a position with Written, changes something, and asks LoudestAfter for the
 * peak from that mark on. The output is produced in real time, so the sleeps are part of the
 * measurement: too short a wait would leave nothing to read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "SystemAllocationScope.h"
#include "TempFolder.h"
#include "platform/audio/Audio.h"
#include "platform/backends/sdl_gl/SdlAudioBackend.h"
#include "platform/core/Engine.h"

namespace {

using Platform::SoundEffect;

// The real SDL audio path on SDL's disk driver, which writes the mixed output (mono floats) to a
// file as a sound card would play it, in real time.
class SdlAudioBackendTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        output_ = temp_.Path() / "output.raw";
        // SDL reads both variables when audio is opened, so they must be set before the backend is
        // created.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        const TestSupport::SystemAllocationScope systemStartUp;
        backend_ = &Audio().UseBackend<Platform::SdlAudioBackend>(GetEngine().GetLog());
        ASSERT_TRUE(backend_->IsOpen()) << "the disk driver opens without a sound card";
    }
    // Takes the backend away while the engine, whose log it was given, and the folder it writes to
    // still exist.
    void TearDown() override { Audio().SetBackend(nullptr); }

    Platform::Audio& Audio() { return Platform::Audio::Of(GetEngine()); }

    // The samples written so far.
    std::size_t Written() const {
        std::error_code error;
        // A file that does not exist yet counts as no samples. Otherwise the bytes are divided by
        // the four of a float, dropping an unfinished sample: 4002 bytes are 1000 samples.
        const auto bytes = std::filesystem::file_size(output_, error);
        return error ? 0 : static_cast<std::size_t>(bytes) / sizeof(float);
    }
    // The loudest sample written from `from` on, after waiting `seconds` of real time.
    float LoudestAfter(std::size_t from, double seconds) const {
        // The wait comes before the file is opened, so the scan covers what was written meanwhile.
        // It ends at the first incomplete sample, and gives 0 if there was nothing after the mark.
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        std::ifstream file(output_, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(from * sizeof(float)));
        float loudest = 0.0f;
        float sample = 0.0f;
        while (file.read(reinterpret_cast<char*>(&sample), sizeof sample))
            loudest = std::max(loudest, std::abs(sample));
        return loudest;
    }

    TestSupport::TempFolder temp_;
    std::filesystem::path output_;
    Platform::SdlAudioBackend* backend_ = nullptr;
};

TEST_F(SdlAudioBackendTest, APlayedEffectIsHeardFromTheNextBufferAndSilenceBeforeIt) {
    EXPECT_EQ(LoudestAfter(0, 0.1), 0.0f) << "nothing played, nothing heard";
    for (const SoundEffect effect : {SoundEffect::Throw, SoundEffect::ZonePay, SoundEffect::Win}) {
        SCOPED_TRACE(std::string(Platform::SoundEffectName(effect)));
        // Marked before the effect is played, so that its first buffer lies behind the mark.
        const std::size_t from = Written();
        Audio().Play(effect);
        EXPECT_GT(LoudestAfter(from, 0.25), 0.1f);
    }
}

TEST_F(SdlAudioBackendTest, MutingSilencesWhatPlaysAndWhatIsAskedForAfter) {
    Audio().Play(SoundEffect::Win);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Audio().SetMuted(true);
    // Muting drops the playing voice at once; it does not run on unheard.
    EXPECT_EQ(backend_->ActiveVoices(), 0);
    // One buffer may have been mixed before the switch.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // Marking after the wait leaves a buffer mixed before the mute out of the measurement.
    const std::size_t from = Written();
    Audio().Play(SoundEffect::Throw);
    EXPECT_EQ(LoudestAfter(from, 0.25), 0.0f);
    Audio().SetMuted(false);
}

TEST_F(SdlAudioBackendTest, APausedApplicationIsSilentAndItsSoundsGoOnWhenItResumes) {
    Audio().Play(SoundEffect::Win);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    GetEngine().NotifyApplicationPause(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // As with muting, the mark is set a little after the pause, so the last audible buffer is not
    // counted.
    const std::size_t paused = Written();
    EXPECT_EQ(LoudestAfter(paused, 0.25), 0.0f) << "silence while paused";
    // Unlike muting, a pause keeps the voice.
    EXPECT_EQ(backend_->ActiveVoices(), 1) << "the fanfare waits where it was";
    // Marked while still paused, so anything audible from here on was mixed after the resume.
    const std::size_t resumed = Written();
    GetEngine().NotifyApplicationPause(false);
    EXPECT_GT(LoudestAfter(resumed, 0.25), 0.05f) << "and goes on after";
}

} // namespace
