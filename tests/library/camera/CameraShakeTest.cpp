/*
 * Drives camera shakes frame by frame and measures how far the camera strays from its rest
 * position. Shake hands back a tween, and the tests step the engine by known frame times to see it
 * start, get replaced and end, always with the camera back at rest. The settings behind the
 * presets are tested on their own, with defaults, overrides from JSON and failing lookups. A last
 * test covers the rays that the same controller casts from screen points.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CameraTestSupport.h"
#include "ParsedJson.h"
#include "library/camera/CameraSettings.h"
#include "platform/core/DataFileError.h"
#include "platform/core/FieldReader.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::Vector3;
using Vornkit::Assembly::Camera::Model::CameraSettings;
using Vornkit::Assembly::Camera::Model::CameraShakes;
using Vornkit::Assembly::Camera::Model::ShakeModel;

class CameraShakeTest : public CameraTest::CameraFixture {
protected:
    const Vector3 rest_{0, 0, 0};
    // Measured in the camera's local space, so it shows the shake apart from where the rig stands.
    float Displacement() const { return glm::length(camera_->GetTransform().LocalPosition() - rest_); }
};

TEST(CameraSettingsTest, PresetsHaveTheirDefaultsAndDataOverridesTheNamedOnes) {
    CameraSettings settings;
    struct Row {
        CameraShakes preset;
        ShakeModel values;
    };
    for (const Row& row : {Row{CameraShakes::ShortLight, {0.2f, 0.2f, 20, 90, true}},
                           Row{CameraShakes::Light, {0.5f, 0.2f, 20, 90, true}},
                           Row{CameraShakes::Medium, {0.5f, 0.4f, 25, 90, true}}}) {
        const ShakeModel& actual = settings.Shake(row.preset);
        EXPECT_FLOAT_EQ(actual.Duration, row.values.Duration) << ToString(row.preset);
        EXPECT_FLOAT_EQ(actual.Strength, row.values.Strength) << ToString(row.preset);
        EXPECT_EQ(actual.Vibrato, row.values.Vibrato) << ToString(row.preset);
        EXPECT_EQ(actual.Randomness, row.values.Randomness) << ToString(row.preset);
        EXPECT_EQ(actual.FadeOut, row.values.FadeOut) << ToString(row.preset);
    }

    // The data names two fields of one preset. The other fields of Medium keep their defaults,
    // such as the Vibrato of 25, and so does the whole of Light.
    const auto data = TestSupport::ParsedJson(R"({"shakes": {"Medium": {"Strength": 0.8, "FadeOut": false}}})");
    Platform::FieldReader reader(*data, "CameraSettings.json", "$", nullptr);
    settings.ReadFields(reader);
    reader.RejectUnread();
    EXPECT_FLOAT_EQ(settings.Shake(CameraShakes::Medium).Strength, 0.8f);
    EXPECT_FALSE(settings.Shake(CameraShakes::Medium).FadeOut);
    EXPECT_EQ(settings.Shake(CameraShakes::Medium).Vibrato, 25);
    EXPECT_FLOAT_EQ(settings.Shake(CameraShakes::Light).Duration, 0.5f);

    // A preset name that does not exist must fail loudly, and the message must hold the full path
    // to the entry, starting at the "$" given to the reader, so that the wrong line of data can be
    // found.
    const auto typo = TestSupport::ParsedJson(R"({"shakes": {"Heavy": {"Strength": 1.0}}})");
    Platform::FieldReader bad(*typo, "CameraSettings.json", "$", nullptr);
    try {
        settings.ReadFields(bad);
        FAIL() << "an unknown preset was accepted";
    } catch (const Platform::DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find("$.shakes.Heavy"), std::string::npos) << error.what();
    }

    // A preset that is gone from the map makes the lookup throw; it must not add an empty preset
    // on the way.
    settings.shakes.erase(CameraShakes::Light);
    EXPECT_THROW(settings.Shake(CameraShakes::Light), std::out_of_range);
}

TEST_F(CameraShakeTest, APresetShakesTheCameraAndEndsAtRest) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Tween shake = controller.Shake(CameraShakes::Light, true);
    EXPECT_FLOAT_EQ(shake.Duration(), 0.5f);
    float largest = 0.0f;
    // 25 frames of 0.02 s make up the 0.5 s of the Light preset, so the last step is also the one
    // that ends the tween.
    for (int frame = 0; frame < 25; ++frame) {
        Step(1, 0.02f);
        largest = std::max(largest, Displacement());
    }
    EXPECT_GT(largest, 0.02f);
    // A strength of 0.2 on each of three axes gives a length of at most 0.2 × √3, about 0.346; the
    // small addition allows for rounding.
    EXPECT_LE(largest, 0.2f * std::sqrt(3.0f) + 1e-4f);
    EXPECT_EQ(camera_->GetTransform().LocalPosition(), rest_);
    EXPECT_FALSE(shake.IsActive());
    // The controller itself never moves.
    EXPECT_EQ(controller.GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(CameraShakeTest, ANewShakeCutsTheRunningOneShortFromRest) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Tween first = controller.Shake(CameraShakes::Light, true);
    // Six frames are 0.1 s, well inside the first shake's 0.5 s.
    Step(6, 1.0f / 60.0f);
    ASSERT_GT(Displacement(), 0.0f) << "the first shake is under way";

    // No frame is stepped between this call and the two checks, so the call itself has to end the
    // first tween and put the camera back. Without that the second shake would take a displaced
    // position as its rest.
    Platform::Tween second = controller.Shake(CameraShakes::Light, true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(camera_->GetTransform().LocalPosition(), rest_) << "back at rest before the second starts";

    // The second shake runs its full half second from there.
    Step(27, 1.0f / 60.0f);
    // 27 frames are 0.45 s. The first shake, begun 0.1 s earlier, would be over by now, so an
    // active tween shows that the second has its own full time. Four more frames bring it to about
    // 0.52 s.
    EXPECT_TRUE(second.IsActive());
    Step(4, 1.0f / 60.0f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(camera_->GetTransform().LocalPosition(), rest_);
}

TEST_F(CameraShakeTest, AnUnscaledShakeRunsWhileTheGameIsPaused) {
    CameraTest::CameraController& controller = BuildRig();
    GetEngine().GetTime().SetTimeScale(0.0f);
    // The last argument chooses the clock: true follows the scaled game time, which is stopped
    // here, and false ignores the time scale.
    Platform::Tween scaled = controller.Shake(0.3f, 0.5f, 10, 90, true, true);
    Step(3, 0.02f);
    EXPECT_EQ(camera_->GetTransform().LocalPosition(), rest_) << "game time stands still";

    Platform::Tween unscaled = controller.Shake(0.3f, 0.5f, 10, 90, true, false);
    // With the game time stopped the first shake could not end by itself, so the new one has to
    // replace it.
    EXPECT_FALSE(scaled.IsActive());
    Step(3, 0.02f);
    EXPECT_GT(Displacement(), 0.0f);
    // Together with the three frames before, this makes 17 × 0.02 = 0.34 s, just past the 0.3 s
    // asked for.
    Step(14, 0.02f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_EQ(camera_->GetTransform().LocalPosition(), rest_);
}

TEST_F(CameraShakeTest, TheTestShakeReplacesTheLastOneWithTheComponentsValues) {
    CameraTest::CameraController& controller = BuildRig();
    controller.TestShake();
    Step(3, 0.02f);
    controller.TestShake();
    Step(1, 0.02f);
    // A count of 1 shows that the second call replaced the running shake; stacked shakes would
    // give 2.
    EXPECT_EQ(Platform::TweenEngine::Of(GetEngine()).ActiveCount(), 1u);
    EXPECT_TRUE(Platform::TweenEngine::Of(GetEngine()).IsTweening(&camera_->GetTransform()));
    // The default test values: one second.
    Step(50, 0.02f);
    // Counting the single frame after the second call, 51 × 0.02 = 1.02 s have passed since that
    // shake began.
    EXPECT_FALSE(Platform::TweenEngine::Of(GetEngine()).IsTweening(&camera_->GetTransform()));
}

TEST_F(CameraShakeTest, RaysGoThroughTheTouchOrTheGivenPoint) {
    CameraTest::CameraController& controller = BuildRig();
    controller.GetTransform().SetPosition({0, 5, -10});
    // The screen's centre: straight along the camera's forward axis.
    source_.Down(0, {540, 960});
    // The frame lets the input system pick up the touch from its source before GetRay asks for it.
    Step();
    const Platform::Ray centre = controller.GetRay();
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
    // The rig was raised to 5 and the camera is its child, so the ray starts at the camera's world
    // position and not at its local one.
    EXPECT_NEAR(centre.origin.y, 5.0f, 1e-4f);
    // A point to the right of the centre leans right.
    EXPECT_GT(controller.GetRay({1000, 960}).direction.x, 0.1f);
}

} // namespace
