/*
 * Checks how a follow camera tracks its target: position, rotation, smoothing, choice of clock and
 * update mode, and what happens when the model or the target is missing. The tests build a rig,
 * give the controller a model and a target, move the target and step the engine, then compare the
 * rig's transform with the target position plus the model's offset. With a smooth time of 0 the
 * position is reached in one update, which allows exact comparisons; with a longer one the
 * controller carries a velocity from step to step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraTestSupport.h"
#include "platform/math/Euler.h"

namespace {

using Platform::Vector3;
using Vornkit::Assembly::Camera::Model::CameraModel;

class FollowCameraTest : public CameraTest::CameraFixture {
protected:
    Platform::Transform& MakeTarget(const Vector3& at) {
        Platform::Transform& target = CreateObject("Player").GetTransform();
        target.SetPosition(at);
        return target;
    }
    // The offset and the 30 degree pitch are the same throughout, so the expected positions in the
    // tests are the target plus (0, 4, -6).
    static CameraModel Model(float smoothTime, CameraModel::UpdateModes mode = CameraModel::UpdateModes::LateFrame) {
        CameraModel model;
        model.offset = {0, 4, -6};
        model.angle = {30, 0, 0};
        model.smoothTime = smoothTime;
        model.updateMode = mode;
        return model;
    }
    // The yaw still to go between the controller's rotation and the target's, in degrees.
    float AngleToTarget(const Platform::Quaternion& target) const {
        // The inverse times the target is the rotation still missing, and its angle is 0 when both
        // agree. It reads controller_, which each BuildRig() replaces, so it measures the newest
        // rig.
        return glm::degrees(glm::angle(glm::inverse(controller_->GetTransform().Rotation()) * target));
    }
};

TEST_F(FollowCameraTest, WithoutSmoothingTheCameraSitsOnTheTargetPlusOffsetAfterEveryStep) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Transform& player = MakeTarget({1, 0, 2});
    controller.SetCameraModel(Model(0.0f));
    controller.SetTarget(&player);
    for (const Vector3& at : {Vector3(1, 0, 2), Vector3(3, 0, 5), Vector3(-2, 1, 9)}) {
        player.SetPosition(at);
        Step();
        EXPECT_EQ(controller.GetTransform().Position(), at + Vector3(0, 4, -6));
        EXPECT_EQ(controller.GetTargetPosition(), at + Vector3(0, 4, -6));
    }
    // The offset stays in world axes when the target turns.
    player.SetEulerAngles({0, 90, 0});
    Step();
    // (-2, 1, 9) + (0, 4, -6) is (-2, 5, 3). An offset turned by the target's 90 degrees would
    // move x and z instead.
    EXPECT_EQ(controller.GetTransform().Position(), Vector3(-2, 5, 3));
}

TEST_F(FollowCameraTest, TheRotationBlendsATenthOfTheWayPerStepWhateverTheFrameRate) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 15.0f}) {
        CameraTest::CameraController& controller = BuildRig();
        Platform::Transform& player = MakeTarget({0, 0, 0});
        CameraModel model = Model(0.0f);
        model.angle = {0, 90, 0};
        controller.SetCameraModel(model);
        controller.SetTarget(&player);
        const Platform::Quaternion target = Platform::Euler::ToQuaternion({0, 90, 0});
        Step(4, dt);
        // A tenth of the remaining angle per step would leave 90 * 0.9^4, about 59.05 degrees. The
        // expected value fits a normalised linear blend of the quaternions, which leaves about
        // 81.7, 74.0, 67.0 and 60.55 degrees after the four steps.
        EXPECT_NEAR(AngleToTarget(target), 60.5f, 0.1f) << "dt " << dt;
        // Each pass uses a rig and a player of its own, so both go before the next frame time is
        // tried.
        GetEngine().DestroyImmediate(controller.Owner());
        GetEngine().DestroyImmediate(player.Owner());
    }
}

TEST_F(FollowCameraTest, SmoothingIsCriticallyDampedAndCarriesItsVelocity) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Transform& player = MakeTarget({0, 0, 0});
    controller.SetCameraModel(Model(0.2f));
    controller.SetTarget(&player);
    // Snaps position and rotation without a step, so the jump below starts from x = 0.
    controller.SetToTarget();
    EXPECT_EQ(controller.GetTransform().Position(), Vector3(0, 4, -6));
    EXPECT_NEAR(AngleToTarget(Platform::Euler::ToQuaternion({30, 0, 0})), 0.0f, 1e-3f);

    // The target jumps 10 units: the camera closes in without ever passing it.
    player.SetPosition({10, 0, 0});
    float last = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const float x = controller.GetTransform().Position().x;
        // Never moving back and never exceeding 10 together rule out any oscillation around the
        // goal.
        EXPECT_GE(x, last - 1e-5f) << "frame " << frame;
        EXPECT_LE(x, 10.0f) << "frame " << frame;
        last = x;
    }
    EXPECT_NEAR(last, 10.0f, 0.01f);

    // Mid-way, clearing the target freezes the camera; a new one resumes with the kept velocity,
    // so the first step goes further than from rest.
    player.SetPosition({20, 0, 0});
    // Three steps are enough to build up velocity but not to arrive, so the camera is stopped in
    // motion.
    Step(3);
    controller.SetTarget(nullptr);
    const Vector3 frozen = controller.GetTransform().Position();
    Step(5);
    EXPECT_EQ(controller.GetTransform().Position(), frozen);
    controller.SetTarget(&player);
    Step();
    // Taken before the second BuildRig(), which steps the engine itself and would move this
    // controller further towards the player.
    const float resumed = controller.GetTransform().Position().x - frozen.x;

    CameraTest::CameraController& fresh = BuildRig();
    // The fresh controller starts at the same point with the same target and model, so the kept
    // velocity is what separates the two first steps.
    fresh.GetTransform().SetPosition(frozen);
    fresh.SetCameraModel(Model(0.2f));
    fresh.SetTarget(&player);
    const float beforeFresh = fresh.GetTransform().Position().x;
    Step();
    EXPECT_GT(resumed, fresh.GetTransform().Position().x - beforeFresh + 0.01f);
}

TEST_F(FollowCameraTest, InPhysicsStepModeNothingMovesInFramesWithoutAStep) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Transform& player = MakeTarget({0, 0, 0});
    controller.SetCameraModel(Model(0.0f, CameraModel::UpdateModes::PhysicsStep));
    controller.SetTarget(&player);
    Step(1, 0.02f);
    ASSERT_EQ(controller.GetTransform().Position(), Vector3(0, 4, -6));

    // Frames of 0.01 s: a physics step every other frame. The target moves every frame; the
    // camera catches up only in the frames that step.
    int moved = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        const Vector3 before = controller.GetTransform().Position();
        player.SetPosition({static_cast<float>(frame), 0, 0});
        Step(1, 0.01f);
        const Vector3 after = controller.GetTransform().Position();
        // The target has a new x in every frame, so each update that runs changes the position and
        // is counted. Ten frames of 0.01 s hold five steps.
        if (after != before) {
            ++moved;
            EXPECT_EQ(after, Vector3(static_cast<float>(frame), 4, -6));
        }
    }
    EXPECT_EQ(moved, 5);
}

TEST_F(FollowCameraTest, RealTimeFollowGoesOnWhileTheGameIsPaused) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Transform& player = MakeTarget({0, 0, 0});
    controller.SetCameraModel(Model(0.2f));
    controller.SetTarget(&player);
    // Starts the camera at rest on its goal, so x must stay exactly 0 while the game clock stands.
    controller.SetToTarget();
    GetEngine().GetTime().SetTimeScale(0.0f);
    player.SetPosition({4, 0, 0});
    Step(10);
    EXPECT_EQ(controller.GetTransform().Position().x, 0.0f) << "game time stands still";
    controller.SetScaledTime(false);
    Step(10);
    EXPECT_GT(controller.GetTransform().Position().x, 1.0f);
}

TEST_F(FollowCameraTest, ATargetWithoutAModelIsReportedOnceAndLeavesTheCameraAlone) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Transform& player = MakeTarget({3, 0, 0});
    controller.SetTarget(&player);
    Step(3);
    EXPECT_EQ(controller.GetTransform().Position(), Vector3(0, 0, 0));
    int errors = 0;
    for (const Platform::LogEntry& entry : LogEntries()) {
        // Matching level and full text keeps other log entries out of the count; three frames must
        // give one report, not three.
        if (entry.level == Platform::LogLevel::Error &&
            entry.message == "[CameraController] Target is set without a CameraModel; the camera stays where it is") {
            ++errors;
        }
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(FollowCameraTest, ADestroyedTargetLeavesTheCameraWhereItIs) {
    CameraTest::CameraController& controller = BuildRig();
    Platform::Transform& player = MakeTarget({3, 0, 0});
    controller.SetCameraModel(Model(0.0f));
    controller.SetTarget(&player);
    Step();
    // The controller is not told about the destruction: it has to notice by itself, report a null
    // target and keep (3, 0, 0) + (0, 4, -6).
    GetEngine().DestroyImmediate(player.Owner());
    Step(2);
    EXPECT_EQ(controller.Target(), nullptr);
    EXPECT_EQ(controller.GetTransform().Position(), Vector3(3, 4, -6));
}

} // namespace
