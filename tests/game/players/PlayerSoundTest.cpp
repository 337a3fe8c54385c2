/*
 * Plays throws and payments in a loaded level and checks which sound effects they cause. A
 * recording backend is put in place before each test loads its level, and the tests work with
 * positions in its list of played sounds: note the size, act, then read what was added. Recorded
 * samples are turned back into effects through the audio bank. Payments are reached both at the
 * end of a real throw and by calling AddValue directly, which leaves out the sounds of the flight.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/KeyValueStore.h"

namespace PlayerTests {
namespace {

using Platform::SoundEffect;

// The sounds of a throw and its result, heard through a recording backend: which effect, how
// loud and how high, and in which frame.
class PlayerSoundTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        audio_ = &Platform::Audio::Of(GetEngine());
        recorder_ = &audio_->UseBackend<Platform::RecordingAudioBackend>();
    }

    // The effects played since `from`, in order.
    std::vector<SoundEffect> PlayedSince(std::size_t from) const {
        std::vector<SoundEffect> effects;
        const auto& played = recorder_->PlayedSounds();
        for (std::size_t i = from; i < played.size(); ++i) {
            for (std::size_t e = 0; e < Platform::kSoundEffectCount; ++e) {
                const auto effect = static_cast<SoundEffect>(e);
                // The recorder knows a sound by its samples, so the effect is found by comparing
                // that address with the bank's buffer for each effect. A sound that matches none
                // is left out, so the result can be shorter than the number of sounds played.
                if (played[i].samples == &audio_->Bank().Samples(effect)) effects.push_back(effect);
            }
        }
        return effects;
    }
    bool Played(SoundEffect effect, std::size_t from) const {
        for (const SoundEffect e : PlayedSince(from))
            if (e == effect) return true;
        return false;
    }

    Tossmark::TableValueView& ZoneWorth(int value) {
        auto* table = Platform::SceneManager::Of(GetEngine()).FindComponent<Tossmark::TableView>();
        // If two zones had the same value the first in ValueModels() would win, so zones looked up
        // here need different values.
        for (const auto& zone : table->ValueModels())
            if (zone->Value() == value) return *zone;
        throw std::logic_error("no zone pays " + std::to_string(value));
    }

    Platform::Audio* audio_ = nullptr;
    Platform::RecordingAudioBackend* recorder_ = nullptr;
};

TEST_F(PlayerSoundTest, TheThrowLandingAndPaymentSoundInTheFramesTheyHappen) {
    LoadLevel({{false, 100}});
    Tossmark::HumanPlayerController& human = Human();
    GiveControl();
    Step(2, kDt);
    ASSERT_TRUE(IsIn<Tossmark::HumanPlayerThrowState>(human));
    SwipeUp(800.0f);
    std::size_t before = recorder_->PlayedSounds().size();
    // The whoosh comes with the frame the roll leaves the hand.
    ASSERT_TRUE(StepUntil([&] { return Played(SoundEffect::Throw, before); }, 2.0f));
    EXPECT_TRUE(IsIn<Tossmark::PlayerWaitForResultState>(human)) << "heard at the release, not at the swipe";
    // `before` is the index of the first sound after the swipe, so this also relies on no other
    // sound coming ahead of the whoosh.
    EXPECT_FLOAT_EQ(recorder_->PlayedSounds()[before].volume, 1.0f) << "the human's own throw at full volume";

    before = recorder_->PlayedSounds().size();
    // StepUntil tests the condition before each step, so it stops right after the frame that
    // raised the money. That is why the payment can be expected as the last entry of `flight`.
    ASSERT_TRUE(StepUntil([&] { return human.Money() > 0; }, 10.0f));
    const std::vector<SoundEffect> flight = PlayedSince(before);
    ASSERT_FALSE(flight.empty());
    EXPECT_EQ(flight.back(), SoundEffect::ZonePay) << "the payment sounds in the frame it is made";
    EXPECT_TRUE(Played(SoundEffect::RollSlide, before));
    EXPECT_TRUE(Played(SoundEffect::RollLand, before));
}

TEST_F(PlayerSoundTest, LargerPaymentsSoundHigherAndComputersAreQuieter) {
    LoadLevel({{false, 10, -1.0f, 2.0f}, {false, 50, 2.0f, 5.0f}, {false, 200, 5.0f, 20.0f}}, {{"Left", -1.5f}});
    const auto payFor = [&](Tossmark::AbstractPlayerController& player, int value) {
        Tossmark::TableValueView& zone = ZoneWorth(value);
        const std::size_t before = recorder_->PlayedSounds().size();
        player.AddValue(zone);
        EXPECT_EQ(PlayedSince(before), std::vector<SoundEffect>{SoundEffect::ZonePay});
        return recorder_->PlayedSounds().back();
    };
    const auto ten = payFor(Human(), 10);
    const auto fifty = payFor(Human(), 50);
    const auto twoHundred = payFor(Human(), 200);
    EXPECT_LT(ten.pitch, fifty.pitch);
    EXPECT_LT(fifty.pitch, twoHundred.pitch);
    // Pays the same value as `ten`, so only the player differs between the two volumes.
    EXPECT_LT(payFor(ComputerNamed("Left"), 10).volume, ten.volume);
}

TEST_F(PlayerSoundTest, MutedNothingIsHeardAndTheSwitchIsKeptInTheStore) {
    LoadLevel({{false, 10}});
    Tossmark::TableValueView& zone = ZoneWorth(10);
    audio_->SetMuted(true);
    EXPECT_EQ(recorder_->StopCount(), 1) << "muting silences what is playing";
    const std::size_t before = recorder_->PlayedSounds().size();
    Human().AddValue(zone);
    EXPECT_EQ(recorder_->PlayedSounds().size(), before);
    EXPECT_EQ(Platform::KeyValueStore::Of(GetEngine()).GetInt(Platform::Audio::kMutedKey), 1);

    audio_->SetMuted(false);
    Human().AddValue(zone);
    // `before` still fits: the muted payment added no sound, so the list since then holds just
    // this second payment.
    EXPECT_EQ(PlayedSince(before), std::vector<SoundEffect>{SoundEffect::ZonePay});
}

} // namespace
} // namespace PlayerTests
