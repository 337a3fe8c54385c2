/*
 * Checks how a screen is sorted into phone or tablet, and how a canvas scaler is set from the
 * answer. The first test passes screen metrics straight in and needs no engine. The second lets
 * the engine's input system supply them, swaps the screen halfway, and adds the scaling component
 * to a fresh canvas each time.
 */
#include <gmock/gmock.h>

#include <string>

#include "EngineFixture.h"
#include "library/compatibility/IphoneCompatibility.h"
#include "library/compatibility/ScaleCanvasForTablet.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/CanvasScaler.h"

namespace {

using Platform::ScreenMetrics;
using Vornkit::Assembly::Compatibility::IphoneCompatibility;
using Vornkit::Assembly::Compatibility::ScaleCanvasForTablet;
using DeviceTypes = IphoneCompatibility::DeviceTypes;
using testing::ElementsAre;

TEST(IphoneCompatibilityTest, TellsPhonesFromTabletsBySizeAndShape) {
    struct Case {
        ScreenMetrics screen;
        float diagonal;
        DeviceTypes type;
    };
    // The diagonal is the pixel diagonal over the density: √(1080² + 2340²) is about 2577, and
    // 2577 / 400 gives 6.44. The two square screens hold the size limit between 6.50 and 6.52
    // inches. A long shape stays a phone even beyond it, and a density of 0 gives a size of 0
    // instead of a division by zero.
    for (const Case& c : {
             Case{{1080, 2340, 400.0f}, 6.44f, DeviceTypes::Phone},  // a phone
             Case{{1536, 2048, 264.0f}, 9.70f, DeviceTypes::Tablet}, // a 4:3 tablet
             Case{{2048, 1536, 264.0f}, 9.70f, DeviceTypes::Tablet}, // the same, held sideways
             Case{{1440, 3200, 300.0f}, 11.70f, DeviceTypes::Phone}, // large but long: ratio 2
             Case{{1200, 1920, 323.0f}, 7.01f, DeviceTypes::Tablet}, // a small tablet
             Case{{1300, 1300, 283.0f}, 6.50f, DeviceTypes::Phone},  // just within the limit
             Case{{1300, 1300, 282.0f}, 6.52f, DeviceTypes::Tablet}, // just past it
             Case{{1536, 2048, 0.0f}, 0.0f, DeviceTypes::Phone},     // density unknown
             Case{{0, 0, 400.0f}, 0.0f, DeviceTypes::Phone},         // no screen
         }) {
        const std::string label =
            std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + "@" + std::to_string(c.screen.dpi);
        EXPECT_NEAR(IphoneCompatibility::DeviceDiagonalSizeInInches(c.screen), c.diagonal, 0.01f) << label;
        EXPECT_EQ(IphoneCompatibility::GetDeviceType(c.screen), c.type) << label;
    }
    // The numbers are pinned as well, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(DeviceTypes::Tablet), 0);
    EXPECT_EQ(static_cast<int>(DeviceTypes::Phone), 1);
    EXPECT_FALSE(IphoneCompatibility::Iphone6OrLower());
}

class DeviceTest : public TestSupport::EngineFixture {
protected:
    DeviceTest() : EngineFixture(DataFolder::Temporary) {}
};

TEST_F(DeviceTest, ACanvasMatchesTheWidthOnAPhoneAndTheHeightOnATablet) {
    auto& input = GetEngine().AddSystem<Platform::InputSystem>(ScreenMetrics{1536, 2048, 264.0f});
    EXPECT_EQ(IphoneCompatibility::GetDeviceType(GetEngine()), DeviceTypes::Tablet);
    auto& tabletCanvas = CreateObject("Canvas");
    auto& tabletScaler = tabletCanvas.AddComponent<Platform::CanvasScaler>();
    // The scaler is added first because the component looks for it on its own object and sets it
    // while being added; no frame runs before the check.
    tabletCanvas.AddComponent<ScaleCanvasForTablet>();
    EXPECT_FLOAT_EQ(tabletScaler.MatchWidthOrHeight(), 1.0f);

    input.UseSource<Platform::ScriptedTouchSource>().SetScreen(ScreenMetrics{1080, 2340, 400.0f});
    Step();
    EXPECT_EQ(IphoneCompatibility::GetDeviceType(GetEngine()), DeviceTypes::Phone);
    auto& phoneCanvas = CreateObject("Canvas");
    auto& phoneScaler = phoneCanvas.AddComponent<Platform::CanvasScaler>();
    // 0.7 is neither of the two results, so the 0 below must have been written by the component.
    phoneScaler.SetMatchWidthOrHeight(0.7f);
    phoneCanvas.AddComponent<ScaleCanvasForTablet>();
    EXPECT_FLOAT_EQ(phoneScaler.MatchWidthOrHeight(), 0.0f);

    CreateObject("Bare").AddComponent<ScaleCanvasForTablet>();
    // The full list is compared, which also shows that the two canvases with a scaler logged
    // nothing.
    EXPECT_THAT(LogMessages(), ElementsAre("[ScaleCanvasForTablet] No CanvasScaler on Bare"));
}

} // namespace
