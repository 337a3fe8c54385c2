/*
 * Checks that haptic pulses requested through an engine's service are counted and handed to its
 * backend, here a recorder that stores each pulse with the frame number taken from the engine's
 * time. Stepping the engine between pulses makes the frames differ. A separate test ties the
 * enumeration's numbers to its names.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHapticsBackend.h"

namespace {

using Platform::Haptics;
using Platform::HapticType;
using Platform::RecordingHapticsBackend;
using Pulse = RecordingHapticsBackend::Pulse;

class HapticsTest : public TestSupport::EngineFixture {};

TEST_F(HapticsTest, PulsesReachTheBackendWithTheirFrameAndNoneIsDropped) {
    Haptics& haptics = Haptics::Of(GetEngine());
    EXPECT_EQ(&Haptics::Of(GetEngine()), &haptics);
    auto& recorder = haptics.UseBackend<RecordingHapticsBackend>(&GetEngine().GetTime());

    Step(2);
    const std::int64_t frame = GetEngine().GetTime().FrameCount();
    haptics.Pulse(HapticType::LightImpact);
    // None is a request for no pulse: it reaches neither the recorder nor the count, which is why
    // both end at two.
    haptics.Pulse(HapticType::None);
    Step();
    haptics.Pulse(HapticType::HeavyImpact);

    EXPECT_EQ(recorder.Pulses(),
              (std::vector<Pulse>{{HapticType::LightImpact, frame}, {HapticType::HeavyImpact, frame + 1}}));
    EXPECT_EQ(haptics.PulseCount(), 2);
}

TEST_F(HapticsTest, WithoutABackendPulsesAreCountedOnly) {
    Haptics& haptics = Haptics::Of(GetEngine());
    // With a null backend the pulse has nowhere to go but is still counted, so callers need no
    // check of their own.
    haptics.SetBackend(nullptr);
    haptics.Pulse(HapticType::Selection);
    EXPECT_EQ(haptics.PulseCount(), 1);
    EXPECT_EQ(haptics.Backend(), nullptr);
}

TEST(HapticTypeTest, StoredNumbersAndNamesAreThoseOfTheDeviceEnumeration) {
    // The position in the table is the expected number, from Selection at 0 to None at 7.
    // Reordering the enumeration would change the meaning of stored numbers and fails here.
    const std::pair<HapticType, const char*> table[] = {
        {HapticType::Selection, "Selection"},     {HapticType::Success, "Success"},
        {HapticType::Warning, "Warning"},         {HapticType::Failure, "Failure"},
        {HapticType::LightImpact, "LightImpact"}, {HapticType::MediumImpact, "MediumImpact"},
        {HapticType::HeavyImpact, "HeavyImpact"}, {HapticType::None, "None"},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(static_cast<int>(table[i].first), i);
        EXPECT_EQ(Platform::HapticTypeName(table[i].first), table[i].second);
    }
    // A number outside the enumeration gets a fallback name instead of an invalid read.
    EXPECT_EQ(Platform::HapticTypeName(static_cast<HapticType>(42)), "Unknown");
}

} // namespace
