/*
 * Checks haptic feedback from two sides. The first test installs the SDL backend in an engine,
 * sends pulses through the Haptics service and reads the engine's log to see what came of them
 * when no controller is attached. The second needs neither engine nor device: it asks the static
 * RumbleOf for each kind of pulse and compares strengths and lengths.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "EngineFixture.h"
#include "SystemAllocationScope.h"
#include "platform/backends/sdl_gl/SdlHapticsBackend.h"
#include "platform/services/Haptics.h"

namespace {

using Platform::HapticType;
using Platform::SdlHapticsBackend;

// Call this once the backend has been made: before SDL's joystick support runs, SDL_NumJoysticks
// gives no positive count, the loop is skipped and the answer is false.
bool ControllerAttached() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) == SDL_TRUE) return true;
    }
    return false;
}

class SdlHapticsBackendTest : public TestSupport::EngineFixture {};

TEST_F(SdlHapticsBackendTest, WithoutAControllerAPulseIsOnlyLoggedInDebugBuilds) {
    Platform::Haptics& haptics = Platform::Haptics::Of(GetEngine());
    SdlHapticsBackend* made = nullptr;
    {
        // Starting SDL's controller support opens a D-Bus connection that lives until the process ends.
        const TestSupport::SystemAllocationScope systemStartUp;
        made = &haptics.UseBackend<SdlHapticsBackend>(GetEngine().GetLog());
    }
    SdlHapticsBackend& backend = *made;
    if (ControllerAttached()) GTEST_SKIP() << "a game controller is attached to this machine";
    // Drops what start-up logged, so the counts below cover the two pulses alone.
    ClearLog();
    haptics.Pulse(HapticType::MediumImpact);
    // None must add no entry of its own, which is why two pulses give a single entry in a debug
    // build.
    haptics.Pulse(HapticType::None);
    EXPECT_FALSE(backend.HasController());
#ifdef NDEBUG
    EXPECT_TRUE(LogEntries().empty());
#else
    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Info);
    EXPECT_EQ(LogEntries()[0].message, "Haptic pulse MediumImpact (no controller to rumble)");
#endif
}

TEST(SdlHapticsRumbleTest, ImpactsGrowInStrengthAndLengthAndNoneIsSilent) {
    const HapticType impacts[] = {HapticType::Selection, HapticType::LightImpact, HapticType::MediumImpact,
                                  HapticType::HeavyImpact};
    for (std::size_t index = 1; index < std::size(impacts); ++index) {
        const SdlHapticsBackend::Rumble weaker = SdlHapticsBackend::RumbleOf(impacts[index - 1]);
        const SdlHapticsBackend::Rumble stronger = SdlHapticsBackend::RumbleOf(impacts[index]);
        // The two motors are compared by their sum, so one motor may weaken from step to step if
        // the other makes up for it.
        EXPECT_LT(weaker.lowFrequency + weaker.highFrequency, stronger.lowFrequency + stronger.highFrequency) << index;
        EXPECT_LT(weaker.milliseconds, stronger.milliseconds) << index;
    }
    for (HapticType notice : {HapticType::Success, HapticType::Warning, HapticType::Failure}) {
        EXPECT_GT(SdlHapticsBackend::RumbleOf(notice).milliseconds,
                  SdlHapticsBackend::RumbleOf(HapticType::HeavyImpact).milliseconds);
    }
    EXPECT_EQ(SdlHapticsBackend::RumbleOf(HapticType::None).milliseconds, 0u);
    // A value outside the enum must give the same zero length as None.
    EXPECT_EQ(SdlHapticsBackend::RumbleOf(static_cast<HapticType>(42)).milliseconds, 0u);
}

} // namespace
