/*
 * Drives the real floating joystick with scripted touches and checks the direction, magnitude and
 * centre it reports, then the graphic that displays it. Build makes the settings installer from
 * JSON, hands its bindings to the fixture's scene context and resolves the controller. A test then
 * changes the touch source and steps a frame before it reads any result. The view fixture reuses
 * Build with a filter panel and a canvas scaled by two, so touches have to land on the panel and
 * screen pixels differ from canvas units.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "ParsedJson.h"
#include "library/input/FloatingJoystickController.h"
#include "library/input/FloatingJoystickSettings.h"
#include "library/input/FloatingJoystickSettingsInstaller.h"
#include "library/input/FloatingJoystickView.h"
#include "library/input/InputFilterController.h"
#include "library/input/InputTypes.h"
#include "platform/core/DataFileError.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/ui/CanvasScaler.h"

namespace {

using Platform::Vector2;
using Vornkit::Assembly::FloatingJoystick::Context::FloatingJoystickSettingsInstaller;
using Vornkit::Assembly::FloatingJoystick::Controller::FloatingJoystickController;
using Vornkit::Assembly::FloatingJoystick::Controller::IJoystickController;
using Vornkit::Assembly::FloatingJoystick::Model::FloatingJoystickSettings;
using Vornkit::Assembly::FloatingJoystick::View::FloatingJoystickView;

class FloatingJoystickTest : public InputTest::InputFixture {
protected:
    // The joystick bound by its installer (settings from the JSON object `fields`, as scene data gives them).
    FloatingJoystickController& Build(const std::string& fields = "{}",
                                      std::function<void(Platform::DiContainer&)> more = {}) {
        // Registration comes first because the installer is looked up below by its type name in
        // this engine's registry.
        Vornkit::Assembly::Input::InputTypes::Register(GetEngine());
        auto installer = Platform::InstallerRegistry::Of(GetEngine())
                             .Create(*TestSupport::ParsedJson(
                                         R"({"type": "FloatingJoystickSettingsInstaller", "fields": )" + fields + "}"),
                                     "Game.json", "$.installers[0]");
        // BuildContext binds the input controller before it calls this lambda, so the order is
        // input, joystick, then the test's own bindings.
        Platform::DiContainer& container = BuildContext([installer, more](Platform::DiContainer& c) {
            installer->InstallBindings(c);
            if (more) more(c);
        });
        joystick_ = &*container.ResolveRef<FloatingJoystickController>();
        // One frame passes before the first touch, so each test starts from a joystick that has
        // already updated without a finger down.
        Step();
        return *joystick_;
    }

    // Kept as a member because the view fixture calls Build in SetUp, where the returned reference
    // would be lost to the test body.
    FloatingJoystickController* joystick_ = nullptr;
};

TEST_F(FloatingJoystickTest, DeflectionReachesOneAtTheLengthOverTheDensity) {
    FloatingJoystickController& joystick = Build();

    source_.Down(0, {500, 500});
    Step();
    // The first frame of a touch places the centre under the finger.
    EXPECT_EQ(joystick.StartPosition(), Vector2(500, 500));
    // Finger and centre coincide here, so there is no direction to normalise and the result is
    // zero.
    EXPECT_EQ(joystick.Direction(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(joystick.Magnitude(), 0.0f);

    // 2000 / 400 pixels per inch: full deflection at 5 pixels.
    struct Case {
        Vector2 finger;
        float magnitude;
        Vector2 direction;
    };
    // Distance over the 5 pixel radius gives the magnitude: 3 / 5 = 0.6, 4 / 5 = 0.8, and (3, 4)
    // is exactly 5 pixels long, so 1. The last finger is 100 pixels away and is clamped to 1.
    // Direction keeps unit length whatever the magnitude.
    for (const Case& c : {Case{{503, 500}, 0.6f, {1, 0}}, Case{{500, 496}, 0.8f, {0, -1}},
                          Case{{503, 504}, 1.0f, {0.6f, 0.8f}}, Case{{400, 500}, 1.0f, {-1, 0}}}) {
        source_.Move(0, c.finger);
        Step();
        EXPECT_FLOAT_EQ(joystick.Magnitude(), c.magnitude) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(joystick.Direction().x, c.direction.x, 1e-6f);
        EXPECT_NEAR(joystick.Direction().y, c.direction.y, 1e-6f);
    }
    // With the default follow speed the pull ends one pixel short of the finger, within the
    // radius: the centre stays where the touch began.
    EXPECT_EQ(joystick.StartPosition(), Vector2(500, 500));

    source_.Up(0);
    // Two frames are needed without a filter: the lifted touch is still listed in the frame it
    // ends and is gone in the one after. The centre keeps its last place.
    Step(2);
    EXPECT_FLOAT_EQ(joystick.Magnitude(), 0.0f);
    EXPECT_EQ(joystick.Direction(), Vector2(0, 0));
    EXPECT_EQ(joystick.StartPosition(), Vector2(500, 500));

    // The next touch takes a new centre.
    source_.Down(0, {100, 900});
    Step();
    EXPECT_EQ(joystick.StartPosition(), Vector2(100, 900));
}

// Counterpart of the default case: the point one pixel short of the finger now lies outside the
// half pixel radius, so the centre has to move. For a finger at 110 it lands on 109.
TEST_F(FloatingJoystickTest, ARadiusUnderAPixelDragsTheCentreAfterTheFinger) {
    // 200 / 400: full deflection at half a pixel.
    FloatingJoystickController& joystick = Build(R"({"settings": {"maxSpeedSwipeLength": 200.0}})");
    source_.Down(0, {100, 100});
    Step();
    source_.Move(0, {110, 100});
    Step();
    EXPECT_FLOAT_EQ(joystick.Magnitude(), 1.0f);
    EXPECT_EQ(joystick.StartPosition(), Vector2(109, 100));
}

// The follow speed times the frame time is the fraction of the pull covered in one frame, so the
// result depends on the step length, which is why this test passes its own.
TEST_F(FloatingJoystickTest, ASlowFollowMovesTheCentrePartOfTheWay) {
    FloatingJoystickController& joystick =
        Build(R"({"settings": {"maxSpeedSwipeLength": 200.0, "followTouchSpeed": 30.0}})");
    source_.Down(0, {100, 100});
    Step();
    source_.Move(0, {113, 100});
    // The pull aims at 113 - 1 = 112, and 100 + 0.6 × 12 = 107.2.
    Step(1, 0.02f);
    // t = 0.02 * 30 = 0.6 of the way from 100 to 112.
    EXPECT_NEAR(joystick.StartPosition().x, 107.2f, 1e-4f);
    EXPECT_FLOAT_EQ(joystick.StartPosition().y, 100.0f);
}

// The misspelt key has to fail while the installer is being created, before any binding is made,
// and the message has to name both the data file and the key.
TEST_F(FloatingJoystickTest, AnUnknownSettingIsRefusedWithItsPath) {
    Vornkit::Assembly::Input::InputTypes::Register(GetEngine());
    try {
        Platform::InstallerRegistry::Of(GetEngine())
            .Create(*TestSupport::ParsedJson(
                        R"({"type": "FloatingJoystickSettingsInstaller", "fields": {"settings": {"maxSpeed": 1.0}}})"),
                    "Game.json", "$.installers[0]");
        // Reached only when Create returns normally; without it the test would pass if nothing
        // were thrown.
        FAIL() << "an unknown field was accepted";
    } catch (const Platform::DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find("Game.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("maxSpeed"), std::string::npos) << error.what();
    }
}

class FloatingJoystickViewTest : public FloatingJoystickTest {
protected:
    // The order matters: the filter must exist before Build binds it as an instance, and the
    // context must exist before the view can be injected from its container.
    void SetUp() override {
        // Two screen pixels per canvas unit: the canvas is 540 x 960.
        auto& scaler = *canvas_->Owner().GetComponent<Platform::CanvasScaler>();
        scaler.SetMode(Platform::CanvasScaler::ScaleMode::ConstantPixelSize);
        scaler.SetConstantScaleFactor(2.0f);

        // In screen pixels the panel covers 1080 x 960, so a touch at y = 600 is on it and one at
        // y = 1500 is not.
        Platform::Image& panel = MakeImage("Touch Panel", CanvasObject(), {0, 0}, {540, 480});
        filter_ = &panel.Owner().AddComponent<Vornkit::Assembly::Input::InputFilterController>();
        Build("{}", [this](Platform::DiContainer& c) {
            c.Bind<Vornkit::Assembly::Input::InputFilterController>().FromInstance(*filter_);
        });

        Platform::RectTransform& root = MakeRect("Joystick", CanvasObject(), {0, 0}, {0, 0});
        Platform::RectTransform& container = MakeRect("Graphic", root.Owner(), {0, 0}, {200, 200});
        Platform::RectTransform& stick = MakeRect("Stick", container.Owner(), {0, 0}, {80, 80});
        // Added uncreated so that its references and injected dependencies are in place before
        // CreateComponent brings it to life.
        view_ = &root.Owner().AddUncreatedComponent<FloatingJoystickView>();
        // Stick travel in canvas units at full deflection, half the width of the 200 unit graphic.
        view_->SetStickMax(100.0f);
        view_->SetStick(stick);
        view_->SetContainer(container);
        context_->Container()->InjectComponent(*view_);
        GetEngine().CreateComponent(*view_);
        stick_ = &stick;
        // The view sits on the root, which takes the position; this child is what gets shown and
        // hidden.
        graphic_ = &container.Owner();
        Step();
    }

    Vornkit::Assembly::Input::InputFilterController* filter_ = nullptr;
    FloatingJoystickView* view_ = nullptr;
    Platform::RectTransform* stick_ = nullptr;
    Platform::SceneObject* graphic_ = nullptr;
};

// Covers a whole touch on the panel, then one outside it. Without a finger the graphic starts
// hidden.
TEST_F(FloatingJoystickViewTest, TheGraphicShowsAtTheCentreInCanvasUnitsWhileATouchCounts) {
    EXPECT_FALSE(graphic_->ActiveSelf());

    source_.Down(0, {300, 600});
    Step();
    EXPECT_TRUE(graphic_->ActiveSelf());
    // Screen position (300, 600) over the scale of 2 gives (150, 300).
    EXPECT_EQ(view_->Owner().GetComponent<Platform::RectTransform>()->AnchoredPosition(), Vector2(150, 300));
    EXPECT_EQ(stick_->AnchoredPosition(), Vector2(0, 0));

    source_.Move(0, {303, 600});
    Step();
    // Three pixels of the 5 pixel radius is a magnitude of 0.6, and 0.6 × 100 = 60. The stick
    // offset comes from the deflection, not from the finger's distance in canvas units.
    EXPECT_NEAR(stick_->AnchoredPosition().x, 60.0f, 1e-4f);
    EXPECT_NEAR(stick_->AnchoredPosition().y, 0.0f, 1e-4f);

    source_.Up(0);
    Step();
    // The panel's pointer-up comes in the frame the finger lifts: the touch no longer counts.
    EXPECT_FALSE(graphic_->ActiveSelf());

    // A touch outside the filter panel never shows it.
    source_.Down(0, {300, 1500});
    Step();
    EXPECT_FALSE(graphic_->ActiveSelf());
    // The joystick itself ignores the touch too, so the graphic is not merely hidden over a live
    // deflection.
    EXPECT_FLOAT_EQ(joystick_->Magnitude(), 0.0f);
}

} // namespace
