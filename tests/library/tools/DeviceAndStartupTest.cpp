/*
 * Covers helpers that adapt a program to its device and start it up. Screen metrics are sorted
 * into phone and tablet, and that answer decides which side a canvas scaler matches; a further
 * component sets the quality level. Another loads the next scene in the build list, activates it
 * and removes its own object over several frames. The last test covers a run-once callback holder
 * that needs no engine.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "library/tools/Initializer.h"
#include "library/tools/IphoneCompatibility.h"
#include "library/tools/LoadNextSceneController.h"
#include "library/tools/ScaleCanvasForTablet.h"
#include "library/tools/SetQualitySettings.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/services/QualitySettings.h"
#include "platform/ui/CanvasScaler.h"

namespace {

using Platform::ScreenMetrics;
using Vornkit::Assembly::Compatibility::IphoneCompatibility;
using Vornkit::Assembly::Compatibility::ScaleCanvasForTablet;
using Vornkit::Assembly::Miscellaneous::Initializer;
using Vornkit::Assembly::Miscellaneous::LoadNextSceneController;
using Vornkit::Assembly::Tools::SetQualitySettings;
using DeviceTypes = IphoneCompatibility::DeviceTypes;
using testing::ElementsAre;

TEST(IphoneCompatibilityTest, TellsPhonesFromTabletsBySizeAndShape) {
    struct Case {
        ScreenMetrics screen;
        float diagonal;
        DeviceTypes type;
    };
    // The diagonal is the pixel diagonal divided by the density: 1080 x 2340 gives about 2577
    // pixels, and at 400 per inch 6.44 inches. The square cases close in on the size limit from
    // both sides, with 1838.5 / 283 = 6.496 and 1838.5 / 282 = 6.519. Size alone is not enough:
    // 11.7 inches at a ratio of 2.2 is still a phone, while 7 inches at 1.6 is a tablet. A density
    // of 0 must give a size of 0 and not a division by zero.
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
    // Pins the numbers behind the names, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(DeviceTypes::Tablet), 0);
    EXPECT_EQ(static_cast<int>(DeviceTypes::Phone), 1);
    EXPECT_FALSE(IphoneCompatibility::Iphone6OrLower());
}

class DeviceTest : public TestSupport::EngineFixture {
protected:
    // The scene tests write files of their own, which a temporary data folder keeps apart from
    // other data.
    DeviceTest() : EngineFixture(DataFolder::Temporary) {}
};

TEST_F(DeviceTest, ACanvasMatchesTheWidthOnAPhoneAndTheHeightOnATablet) {
    auto& input = GetEngine().AddSystem<Platform::InputSystem>(ScreenMetrics{1536, 2048, 264.0f});
    EXPECT_EQ(IphoneCompatibility::GetDeviceType(GetEngine()), DeviceTypes::Tablet);
    auto& tabletCanvas = CreateObject("Canvas");
    auto& tabletScaler = tabletCanvas.AddComponent<Platform::CanvasScaler>();
    tabletCanvas.AddComponent<ScaleCanvasForTablet>();
    // No frame has passed yet, so the component sets the scaler as soon as it is added; the scaler
    // therefore has to be on the object first.
    EXPECT_FLOAT_EQ(tabletScaler.MatchWidthOrHeight(), 1.0f);

    input.UseSource<Platform::ScriptedTouchSource>().SetScreen(ScreenMetrics{1080, 2340, 400.0f});
    // The frame lets the new source's screen reach the engine before the device type is asked for
    // again.
    Step();
    EXPECT_EQ(IphoneCompatibility::GetDeviceType(GetEngine()), DeviceTypes::Phone);
    auto& phoneCanvas = CreateObject("Canvas");
    auto& phoneScaler = phoneCanvas.AddComponent<Platform::CanvasScaler>();
    // Starts from a value that is neither 0 nor 1, so the 0 below must have been written by the
    // component.
    phoneScaler.SetMatchWidthOrHeight(0.7f);
    phoneCanvas.AddComponent<ScaleCanvasForTablet>();
    EXPECT_FLOAT_EQ(phoneScaler.MatchWidthOrHeight(), 0.0f);

    CreateObject("Bare").AddComponent<ScaleCanvasForTablet>();
    // Matches the whole log, so the two canvases above must have logged nothing.
    EXPECT_THAT(LogMessages(), ElementsAre("[ScaleCanvasForTablet] No CanvasScaler on Bare"));
}

TEST_F(DeviceTest, SetQualitySettingsForcesItsLevelOnlyWhenAskedAndOnlyWithinTheList) {
    auto& quality = Platform::QualitySettings::Of(GetEngine());
    std::vector<bool> expensive;
    quality.Changed().Subscribe([&](int, bool applyExpensive) { expensive.push_back(applyExpensive); });

    // The fields are set before the component is created, because the level is applied at
    // creation; setting them later would come too late for this test.
    auto& off = CreateObject("Quality").AddUncreatedComponent<SetQualitySettings>();
    off.SetQualityLevel(1);
    GetEngine().CreateComponent(off);
    EXPECT_EQ(quality.CurrentLevel(), Platform::QualitySettings::kDefaultLevel);

    auto& on = CreateObject("Quality").AddUncreatedComponent<SetQualitySettings>();
    on.SetOverrideQualityLevel(true);
    on.SetQualityLevel(1);
    GetEngine().CreateComponent(on);
    EXPECT_EQ(quality.CurrentLevelName(), "Low");
    EXPECT_THAT(expensive, ElementsAre(true));

    auto& outside = CreateObject("Quality").AddUncreatedComponent<SetQualitySettings>();
    outside.SetOverrideQualityLevel(true);
    // The list has six levels, 0 to 5, so 9 lies outside it: the level set just before stays and
    // an error is logged.
    outside.SetQualityLevel(9);
    GetEngine().CreateComponent(outside);
    EXPECT_EQ(quality.CurrentLevel(), 1);
    // One entry comes from the accepted level and one from the refused level; the component
    // without the override writes nothing.
    ASSERT_EQ(LogEntries().size(), 2u);
    EXPECT_EQ(LogEntries()[0].message, "Setting quality level to: 1 (Low)");
    EXPECT_EQ(LogEntries()[1].level, Platform::LogLevel::Error);

    const auto choices = SetQualitySettings::QualityLevelChoices(GetEngine());
    ASSERT_EQ(choices.size(), 6u);
    EXPECT_EQ(choices[2], std::make_pair(std::string("Medium"), 2));
}

TEST_F(DeviceTest, TheStartupLoaderOpensTheNextSceneActivatesMainSceneAndRemovesItself) {
    WriteDataFile("Scenes/Startup.json", R"({"objects": []})");
    WriteDataFile("Scenes/Main Scene.json", R"({"objects": [{"name": "Game"}]})");
    auto& scenes = Platform::SceneManager::Of(GetEngine());
    scenes.SetBuildList({"Scenes/Startup.json", "Scenes/Main Scene.json"});
    auto& loader = CreateObject("Loader").AddComponent<LoadNextSceneController>();
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    const Platform::Ref<Platform::SceneObject> loaderObject(loader.Owner());
    Platform::Scene* startup = &GetScene();

    // Loading takes real time as well as frames, so the loop pauses between steps and gives up
    // after 1000 of them.
    for (int i = 0; i < 1000 && GetEngine().FindScene("Main Scene") == nullptr; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(GetEngine().FindScene("Main Scene"), nullptr) << testing::PrintToString(LogMessages());
    // The order is spread over frames: the scene is there first, the next frame makes it active,
    // and the one after that removes the loader.
    EXPECT_EQ(GetEngine().ActiveScene(), startup);
    Step();
    EXPECT_EQ(GetEngine().ActiveScene()->Name(), "Main Scene");
    EXPECT_TRUE(loaderObject);
    Step();
    EXPECT_FALSE(loaderObject);
}

TEST_F(DeviceTest, TheStartupLoaderStaysWhenTheNextSceneCannotBeLoaded) {
    // With a single entry in the list there is no next scene to open.
    Platform::SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Startup.json"});
    auto& loader = CreateObject("Loader").AddComponent<LoadNextSceneController>();
    const Platform::Ref<Platform::SceneObject> loaderObject(loader.Owner());
    Step(10);
    EXPECT_TRUE(loaderObject);
    EXPECT_EQ(GetEngine().ActiveScene(), &GetScene());
    ASSERT_FALSE(LogEntries().empty());
    EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Error);
}

TEST(InitializerTest, RunsItsCallbackOnceEvenWhenCalledAgainFromIt) {
    Initializer initializer;
    int runs = 0;
    // The callback calls Init again from inside itself. The object must count as initialised
    // before the callback runs, or this would recurse without end.
    initializer.SetDelegate([&] {
        ++runs;
        initializer.Init();
    });
    initializer.Init();
    initializer.Init();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(initializer.Initialized());

    Initializer empty;
    empty.Init();
    EXPECT_TRUE(empty.Initialized());
    // Init without a callback still uses up the one run, so a callback set afterwards is not
    // called and runs stays at 1.
    empty.SetDelegate([&] { ++runs; });
    empty.Init();
    EXPECT_EQ(runs, 1);
}

} // namespace
