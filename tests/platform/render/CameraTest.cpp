/*
 * Checks how a camera maps between world, viewport and screen on a scripted 800 by 400 screen:
 * against points worked out by hand, against the inverse calls, and against a new camera that has
 * never projected. The fixture installs an input system whose scripted source states the screen
 * size, and steps the engine once before a test body runs. A test that resizes the screen goes
 * through the same source and must step again before it asks the camera. The last tests cover
 * which cameras are listed, which one is the main one, and which settings are refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/render/Camera.h"

namespace {

using Platform::Camera;
using Platform::Rect;
using Platform::ScreenMetrics;
using Platform::Vector2;
using Platform::Vector3;

// The tolerance is absolute and applies to each axis, so pixel values in the hundreds get the same
// 0.001 margin as unit-sized ones. All three checks are non-fatal, so one bad point reports each
// axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class CameraTest : public TestSupport::EngineFixture {
protected:
    CameraTest() {
        auto& input = GetEngine().AddSystem<Platform::InputSystem>();
        // 800 by 400 gives an aspect of 2 and a centre at (400, 200), the numbers the expectations
        // below are built on.
        source_ = &input.UseSource<Platform::ScriptedTouchSource>(ScreenMetrics{800, 400, 160.0f});
        Step();
    }

    Camera& MakeCamera(const std::string& name = "Camera") { return CreateObject(name).AddComponent<Camera>(); }

    // Borrowed from the input system, so it is not deleted here. The constructor sets it, so a
    // test body can rely on it.
    Platform::ScriptedTouchSource* source_ = nullptr;
};

TEST_F(CameraTest, ProjectsAheadToTheCentreRightToTheRightAndUpToTheTop) {
    Camera& camera = MakeCamera();
    // The z of a projected point is its distance ahead of the camera in world units, here still
    // 10, not a depth squeezed into 0 to 1.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {400, 200, 10});
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 400.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 200.0f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f); // behind the camera

    // A point on the upper edge of the vertical field of view lands on the top of the viewport,
    // and the aspect of the screen widens the horizontal one.
    const float halfHeight = 10.0f * std::tan(glm::radians(camera.FieldOfView() * 0.5f));
    // With the default 60 degrees, halfHeight is 10 * tan(30°), about 5.77. A point that high at
    // distance 10 sits on the upper edge, which is viewport y = 1 with x still in the middle.
    ExpectNear(camera.WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10});
    // The aspect of 2 doubles the half width to about 11.55, so this point reaches the right edge,
    // x = 1.
    ExpectNear(camera.WorldToViewportPoint({2.0f * halfHeight, 0, 10}), {1.0f, 0.5f, 10});
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

TEST_F(CameraTest, ScreenAndViewportConversionsRoundTripForAMovedTurnedCamera) {
    Camera& camera = MakeCamera();
    camera.SetFieldOfView(45.0f);
    // The rect holds x, y, width and height as fractions of the screen: 0.25 * 800 = 200 to 600
    // across and the full 400 up. That is a 400 by 400 area, hence the aspect of 1 at the end.
    camera.SetViewportRect({0.25f, 0.0f, 0.5f, 1.0f});
    camera.GetTransform().SetPosition({3, 8, -12});
    camera.GetTransform().SetEulerAngles({30, -20, 5});

    for (const Vector3 world : {Vector3(0, 0, 0), Vector3(4, -2, 7), Vector3(-6, 3, 1)}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        ExpectNear(camera.ViewportToWorldPoint(viewport), world);
        ExpectNear(camera.ViewportToScreenPoint(viewport), screen);
        ExpectNear(camera.ScreenToViewportPoint(screen), viewport, 1e-5f);
        // Depth is measured along the camera's forward axis, not as the straight distance to the
        // point. The way back to the world needs it, because x and y alone only fix a line.
        EXPECT_NEAR(viewport.z, glm::dot(world - camera.GetTransform().Position(), camera.GetTransform().Forward()),
                    1e-3f);
    }
    // The half-screen viewport: its centre is the middle of the screen, its aspect its own.
    ExpectNear(camera.ViewportToScreenPoint({0.5f, 0.5f, 1}), {400, 200, 1});
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesThroughWhatIsDrawnThere) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({0, 5, -10});
    camera.GetTransform().LookAt({0, 0, 0});

    const Platform::Ray centre = camera.ScreenPointToRay({400, 200});
    ExpectNear(centre.direction, camera.GetTransform().Forward());

    const Vector3 target(2, 1, 3);
    const Vector3 screen = camera.WorldToScreenPoint(target);
    // Only x and y are handed over. The depth is dropped, so the distance to the target has to be
    // found again along the ray.
    const Platform::Ray ray = camera.ScreenPointToRay(Vector2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // With a unit direction this dot product is the distance along the ray to the spot nearest the
    // target. GetPoint gives back the target itself only if the ray really passes through it.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target);
    // The ray starts on the near clip plane, not at the camera's position, so its origin lies
    // exactly that far ahead along forward.
    EXPECT_NEAR(glm::dot(ray.origin - camera.GetTransform().Position(), camera.GetTransform().Forward()),
                camera.NearClipPlane(), 1e-4f);
}

TEST_F(CameraTest, TheAspectFollowsTheScreen) {
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    source_->SetScreen({400, 800, 160.0f});
    Step();
    // 400 / 800 = 0.5, and the centre moves to (200, 400).
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 3}), {200, 400, 3});
}

// A camera that has projected before must answer like one that never has, after any change that
// moves the picture: its own or a parent's move, a setting, the screen.
TEST_F(CameraTest, ProjectsAfterEveryChangeAsACameraThatNeverProjectedBefore) {
    // Both cameras are children of this rig, so moving or turning it reaches the used one and the
    // fresh one alike.
    Platform::SceneObject& rig = CreateObject("Rig");
    Camera& used = CreateObject("Used", &rig).AddComponent<Camera>();
    // Builds a sibling with the same local pose and settings as the used camera. It has to be
    // called after the change, since it copies the values of that moment. Local values are enough
    // because both share the parent.
    const auto likeUsed = [&] {
        Camera& fresh = CreateObject("Fresh", &rig).AddComponent<Camera>();
        fresh.GetTransform().SetLocalPosition(used.GetTransform().LocalPosition());
        fresh.GetTransform().SetLocalRotation(used.GetTransform().LocalRotation());
        fresh.SetFieldOfView(used.FieldOfView());
        fresh.SetClipPlanes(used.NearClipPlane(), used.FarClipPlane());
        fresh.SetViewportRect(used.ViewportRect());
        return &fresh;
    };
    // The changes pile up: each one runs on top of those before it, and the fresh camera copies
    // whatever state has been reached.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"own move",
         [&] {
             used.GetTransform().SetLocalPosition({1, 2, -6});
         }},
        {"own turn",
         [&] {
             used.GetTransform().SetLocalEulerAngles({10, 25, 0});
         }},
        {"parent's move",
         [&] {
             rig.GetTransform().SetPosition({-3, 1, 2});
         }},
        {"parent's turn",
         [&] {
             rig.GetTransform().SetEulerAngles({0, -40, 5});
         }},
        {"field of view", [&] { used.SetFieldOfView(35.0f); }},
        {"clip planes", [&] { used.SetClipPlanes(1.0f, 50.0f); }},
        {"viewport",
         [&] {
             used.SetViewportRect({0.0f, 0.25f, 1.0f, 0.5f});
         }},
        {"screen",
         [&] {
             source_->SetScreen({300, 900, 160.0f});
             Step();
         }},
    };
    const Vector3 world(2, -1, 9);
    const Vector3 screen(120, 310, 7);
    for (const auto& [what, change] : changes) {
        // The results are dropped on purpose. Projecting both ways before the change gives the
        // camera the chance to keep something that the change must make stale.
        used.WorldToScreenPoint(world);
        used.ScreenToWorldPoint(screen);
        change();
        const Camera& fresh = *likeUsed();
        // Compared for exact equality, not within a tolerance, so even a rounding difference
        // between the two cameras fails.
        EXPECT_EQ(used.WorldToScreenPoint(world), fresh.WorldToScreenPoint(world)) << what;
        EXPECT_EQ(used.ScreenToWorldPoint(screen), fresh.ScreenToWorldPoint(screen)) << what;
        // Several points at once, one behind the camera among them: each to the bit as one alone.
        const std::array<Vector3, 3> points{world, Vector3(-4, 3, 1), Vector3(0, 0, -20)};
        std::array<Vector3, 3> projected;
        used.WorldToScreenPoints(points, projected);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(projected[i], fresh.WorldToScreenPoint(points[i])) << what << ", point " << i;
    }
}

TEST_F(CameraTest, ListsEnabledCamerasOfOpenScenesByDepthAndFindsTheMainOne) {
    Camera& back = MakeCamera("Back");
    Camera& front = MakeCamera("Front");
    front.SetDepth(2.0f);
    Camera& disabled = MakeCamera("Disabled");
    disabled.SetEnabled(false);
    disabled.Owner().SetTag(Camera::kMainCameraTag);
    Camera& hidden = MakeCamera("Hidden");
    hidden.Owner().SetActive(false);
    Platform::Scene& other = GetEngine().CreateScene("Other");
    Camera& ui = other.CreateObject("UI Camera").AddComponent<Camera>();
    ui.SetDepth(1.0f);

    // Starts with a camera that must not be listed, which shows that the call replaces the
    // vector's contents instead of adding to them.
    std::vector<Camera*> cameras{&hidden};
    Camera::AllCameras(GetEngine(), cameras);
    // Ascending depth: Back with its default, UI Camera with 1, Front with 2. The order holds
    // across scenes, and the disabled and the inactive one are left out.
    EXPECT_EQ(cameras, (std::vector<Camera*>{&back, &ui, &front}));

    MakeCamera("Almost").Owner().SetTag("MainCameras");
    EXPECT_EQ(Camera::Main(GetEngine()), nullptr); // the tagged one is disabled, the other's tag only begins alike
    Platform::SceneObject& rig = other.CreateObject("Rig");
    Camera& main = other.CreateObject("Main", &rig).AddComponent<Camera>();
    main.Owner().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(GetEngine()), &main);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(GetEngine()), &disabled); // the first scene comes first
}

TEST_F(CameraTest, RefusesSettingsThatMakeNoProjection) {
    Camera& camera = MakeCamera();
    // The limits themselves are refused: 0 and 180 degrees, a near plane at 0, and a far plane
    // equal to the near one.
    EXPECT_THROW(camera.SetFieldOfView(0.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetFieldOfView(180.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(0.0f, 10.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(5.0f, 5.0f), std::invalid_argument);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    // A rect is cut to the screen instead of refused: x from -1 to 2 becomes 0 to 1, and y from
    // 0.5 to 2.5 becomes 0.5 to 1, a height of 0.5.
    camera.SetViewportRect({-1.0f, 0.5f, 3.0f, 2.0f});
    EXPECT_EQ(camera.ViewportRect(), (Rect{0.0f, 0.5f, 1.0f, 0.5f}));
}

} // namespace
