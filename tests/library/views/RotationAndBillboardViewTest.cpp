/*
 * Checks three views that depend on an object's place in the world: one that spins it, one that
 * turns it towards a point, and one that measures the renderers below it. The first two are
 * stepped through frames and judged by their forward axis. The bounds are asked for directly, with
 * no frame in between.
 */
#include <gtest/gtest.h>

#include "../camera/CameraTestSupport.h"
#include "library/views/BillboardView.h"
#include "library/views/RenderBoundsView.h"
#include "library/views/RotationView.h"
#include "platform/render/MeshRenderer.h"

namespace {

using Platform::Vector3;
using Vornkit::Assembly::Miscellaneous::View::BillboardView;
using Vornkit::Assembly::Miscellaneous::View::RenderBoundsView;
using Vornkit::Assembly::Miscellaneous::View::RotationView;

// Allows for rounding in the rotation maths. A failure is reported at the line in here, not at the
// caller's, and does not stop the test.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class RotationViewTest : public TestSupport::EngineFixture {
protected:
    RotationView& Make(bool useLocalAxis, bool scaledTime) {
        Platform::SceneObject& object = CreateObject("Spinner");
        // The roll makes the object's own up axis differ from the world's, so the two axis choices
        // give different results. It leaves the forward axis at +z.
        object.GetTransform().SetEulerAngles({0, 0, 90});
        RotationView& view = object.AddComponent<RotationView>();
        view.SetSpeed(90.0f);
        view.SetUseLocalAxis(useLocalAxis);
        view.SetScaledTime(scaledTime);
        return view;
    }
};

TEST_F(RotationViewTest, AQuarterTurnPerSecondAboutItsOwnOrTheWorldsAxis) {
    RotationView& local = Make(true, true);
    RotationView& world = Make(false, true);
    Step(); // the first frame
    // With the frame before it this makes one full second, so 90 degrees per second gives exactly
    // a quarter turn. One frame more or less would be 1.5 degrees off, well outside the tolerance.
    StepSeconds(1.0f - 1.0f / 60.0f);
    // Rolled 90 degrees, its own up axis points along world -x: turning about it swings the
    // forward axis up; turning about the world's up swings it to +x.
    ExpectNear(local.GetTransform().Forward(), {0, 1, 0});
    ExpectNear(world.GetTransform().Forward(), {1, 0, 0});
}

TEST_F(RotationViewTest, OnlyTheRealTimeFormTurnsWhileTheGameIsPaused) {
    RotationView& scaled = Make(false, true);
    RotationView& unscaled = Make(false, false);
    GetEngine().GetTime().SetTimeScale(0.0f);
    Step();
    StepSeconds(1.0f - 1.0f / 60.0f);
    ExpectNear(scaled.GetTransform().Forward(), {0, 0, 1});
    ExpectNear(unscaled.GetTransform().Forward(), {1, 0, 0});
}

class BillboardViewTest : public CameraTest::CameraFixture {
protected:
    // Injection comes before creation, so the view has its camera dependency, if one is bound,
    // when it is created.
    BillboardView& Make(Platform::DiContainer& container) {
        view_ = &CreateObject("Sign").AddUncreatedComponent<BillboardView>();
        container.InjectComponent(*view_);
        GetEngine().CreateComponent(*view_);
        return *view_;
    }
    BillboardView* view_ = nullptr;
};

TEST_F(BillboardViewTest, FacesItsTargetOrTheCameraAndTurnsItsBackWhenInverted) {
    CameraTest::CameraController& camera = BuildRig();
    // The sign stands at the origin, so facing this camera means looking along -x.
    camera.GetTransform().SetPosition({-10, 0, 0});
    BillboardView& view = Make(*context_->Container());
    Platform::Transform& target = CreateObject("Target").GetTransform();
    target.SetPosition({0, 0, 10});

    // Nothing to face yet: it keeps its rotation.
    Step();
    ExpectNear(view.GetTransform().Forward(), {0, 0, 1});
    view.SetUseCamera(true);
    Step();
    ExpectNear(view.GetTransform().Forward(), {-1, 0, 0});

    // A target comes first.
    view.SetLookAtTarget(&target);
    // Opposite the camera, so the forward axis shows which of the two the view follows while both
    // are available.
    target.SetPosition({10, 0, 0});
    Step();
    ExpectNear(view.GetTransform().Forward(), {1, 0, 0});
    view.SetInvert(true);
    Step();
    ExpectNear(view.GetTransform().Forward(), {-1, 0, 0});
}

TEST_F(BillboardViewTest, WithoutABoundCameraControllerTheCameraIsNoPoint) {
    BuildContext();
    // Injection must succeed although no camera controller is bound. The view then has nothing to
    // face and keeps the 45 degrees set below.
    BillboardView& view = Make(*context_->Container());
    view.SetUseCamera(true);
    view.GetTransform().SetEulerAngles({0, 45, 0});
    Step(2);
    EXPECT_NEAR(view.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
}

class RenderBoundsViewTest : public TestSupport::EngineFixture {};

TEST_F(RenderBoundsViewTest, TheBoxHoldsTheRenderersOfTheObjectAndItsActiveDescendants) {
    Platform::SceneObject& root = CreateObject("Crate");
    RenderBoundsView& view = root.AddComponent<RenderBoundsView>();
    EXPECT_EQ(view.GetColor(), Platform::Color(1, 0, 0, 1));
    // Without a renderer there is no box at all, rather than an empty one at the origin.
    EXPECT_FALSE(view.DesignBounds().has_value());

    root.AddComponent<Platform::MeshRenderer>();
    Platform::SceneObject& lid = CreateObject("Lid", &root);
    lid.GetTransform().SetLocalPosition({4, 2, 0});
    lid.AddComponent<Platform::MeshRenderer>();
    Platform::SceneObject& hidden = CreateObject("Hidden", &root);
    hidden.GetTransform().SetLocalPosition({-9, 0, 0});
    hidden.AddComponent<Platform::MeshRenderer>();
    hidden.SetActive(false);

    const auto bounds = view.DesignBounds();
    ASSERT_TRUE(bounds.has_value());
    // The renderers have no mesh, so each adds only the point where its object stands: (0, 0, 0)
    // and (4, 2, 0). The inactive object would have pulled the minimum to x = -9.
    ExpectNear(bounds->Min(), {0, 0, 0});
    ExpectNear(bounds->Max(), {4, 2, 0});
}

} // namespace
