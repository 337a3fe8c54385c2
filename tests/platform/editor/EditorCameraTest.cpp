/*
 * Drives an editor camera that keeps a focus point, a distance, a yaw and a pitch, and places a
 * scene camera from them. The tests start by taking over the fixture's camera, then orbit, pan,
 * zoom, pinch or frame, and compare both the editor's numbers and the pose the scene camera ends
 * up with. Where a gesture should leave part of the view alone, that part is read before the
 * gesture and compared after it.
 */
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "EditorSceneFixture.h"
#include "platform/core/Engine.h"
#include "platform/editor/EditorCamera.h"

namespace EditorTests {
namespace {

using Platform::EditorCamera;
using Platform::Vector2;
using Platform::Vector3;

class EditorCameraTest : public EditorSceneFixture {
protected:
    Vector3 CameraPosition() { return GetCamera().GetTransform().Position(); }
    Vector3 CameraForward() { return GetCamera().GetTransform().Forward(); }
};

TEST_F(EditorCameraTest, TakingTheCameraOverKeepsWhatItShowsWithTheFocusOnTheGround) {
    const Vector3 position = CameraPosition();
    const Vector3 forward = CameraForward();
    // The fixture's camera stands at (0, 6, -8) looking at the origin, so the view meets the
    // ground there at a distance of sqrt(36 + 64) = 10.
    EditorCamera editor(GetCamera());

    ExpectNear(editor.Focus(), {0, 0, 0});
    EXPECT_NEAR(editor.Distance(), 10.0f, 1e-3f);
    ExpectNear(CameraPosition(), position);
    ExpectNear(CameraForward(), forward);

    // A camera made again takes the view over as it stands.
    editor.Orbit({50, 20});
    const Vector3 orbited = CameraPosition();
    auto& again = CreateObject("Camera again").AddComponent<Platform::Camera>();
    // Drive moves the new camera to the view the editor already holds. Attach works the other way
    // round and reads the view from the camera.
    editor.Drive(again);
    ExpectNear(again.GetTransform().Position(), orbited);
    ExpectNear(editor.Focus(), {0, 0, 0});
    GetEngine().DestroyImmediate(again.Owner());
    // The editor must notice that its camera is gone; a kept pointer would dangle in the Zoom call
    // that follows.
    EXPECT_EQ(editor.GetCamera(), nullptr);
    editor.Zoom(1.0f); // nothing to move, nothing breaks
    editor.Attach(GetCamera());

    // Looking up at the sky, the focus is the default distance ahead.
    PlaceCamera({0, 1, 0}, {0, 3, 5});
    // From height 1 towards a point at height 3 the view never comes down to the ground, so there
    // is no hit to take as the focus.
    editor.Attach(GetCamera());
    EXPECT_FLOAT_EQ(editor.Distance(), editor.GetSettings().defaultDistance);
    ExpectNear(editor.Focus(), CameraPosition() + CameraForward() * editor.Distance());
}

TEST_F(EditorCameraTest, OrbitingKeepsTheDistanceToTheFocusAndKeepsLookingAtIt) {
    EditorCamera editor(GetCamera());
    editor.LookAt({1, 0.5f, 2}, 6.0f, 10.0f, 30.0f);
    // The cases build on each other from yaw 10 and pitch 30, at 0.3 degrees a pixel: 100 to the
    // right gives 10 + 30 = 40, and 50 up gives 30 - 15 = 15. The last would reach 21 + 300 = 321
    // and is held at 89.
    const struct {
        Vector2 pixels;
        float yaw;
        float pitch;
    } cases[] = {
        {{100, 0}, 40.0f, 30.0f}, // right turns the yaw
        {{0, 50}, 40.0f, 15.0f},  // up lowers the camera
        {{-300, -20}, -50.0f, 21.0f},
        {{0, -1000}, -50.0f, 89.0f}, // never over the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << ", " << c.pixels.y);
        editor.Orbit(c.pixels);
        EXPECT_NEAR(editor.Yaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(editor.Pitch(), c.pitch, 1e-3f);
        EXPECT_NEAR(glm::length(CameraPosition() - Vector3(1, 0.5f, 2)), 6.0f, 1e-3f);
        ExpectNear(CameraForward(), glm::normalize(Vector3(1, 0.5f, 2) - CameraPosition()));
    }
}

TEST_F(EditorCameraTest, PanningMovesTheFocusSoThatTheSceneFollowsThePointer) {
    EditorCamera editor(GetCamera());
    const Vector3 focus = editor.Focus();
    const Vector3 forward = CameraForward();
    // Screen position of a fixed world point, taken before the pan to measure how far the picture
    // moves.
    const Vector2 before = ScreenOf(focus);

    editor.Pan({120, -45});

    EXPECT_GT(glm::length(editor.Focus() - focus), 0.1f);
    const Vector2 after = ScreenOf(focus);
    // The point has to move by the drag itself, 120 and -45 pixels, as if held under the pointer.
    EXPECT_NEAR(after.x, before.x + 120.0f, 0.5f);
    EXPECT_NEAR(after.y, before.y - 45.0f, 0.5f);
    ExpectNear(CameraForward(), forward);
    // Camera and focus shift together, so the distance stays 10 and the direction is unchanged.
    EXPECT_NEAR(glm::length(CameraPosition() - editor.Focus()), 10.0f, 1e-3f);
}

TEST_F(EditorCameraTest, WheelAndPinchChangeTheDistanceWithinItsRange) {
    EditorCamera editor(GetCamera());
    const Vector3 focus = editor.Focus();
    editor.Zoom(1.0f);
    // One step multiplies the distance by 0.85, and a step back divides by it, so 10 becomes 8.5
    // and then 10 again. Adding 15 percent back would give 9.775.
    EXPECT_NEAR(editor.Distance(), 8.5f, 1e-4f);
    editor.Zoom(-1.0f);
    EXPECT_NEAR(editor.Distance(), 10.0f, 1e-4f);
    editor.Pinch(2.0f);
    // The distance is divided by the pinch ratio: 10 / 2 = 5.
    EXPECT_NEAR(editor.Distance(), 5.0f, 1e-4f);
    ExpectNear(editor.Focus(), focus);
    EXPECT_NEAR(glm::length(CameraPosition() - focus), 5.0f, 1e-3f);

    editor.Zoom(1000.0f);
    EXPECT_FLOAT_EQ(editor.Distance(), editor.GetSettings().minDistance);
    // A tiny ratio asks for an enormous distance, which stops at the maximum.
    editor.Pinch(1.0e-9f);
    EXPECT_FLOAT_EQ(editor.Distance(), editor.GetSettings().maxDistance);
    // Spans that mean nothing leave the view alone.
    editor.Pinch(0.0f);
    editor.Pinch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(editor.Distance(), editor.GetSettings().maxDistance);
}

TEST_F(EditorCameraTest, FramingABoxCentresItAndKeepsAllOfItInView) {
    EditorCamera editor(GetCamera());
    const Platform::Bounds box({4, 1, -3}, {3, 2, 1.5f});
    editor.Frame(box);
    ExpectNear(editor.Focus(), box.center);
    // The three bits of the index choose the side on each axis: corner 5, binary 101, takes the
    // maximum x, the minimum y and the maximum z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point(corner & 1 ? box.Max().x : box.Min().x, corner & 2 ? box.Max().y : box.Min().y,
                            corner & 4 ? box.Max().z : box.Min().z);
        const Vector3 viewport = GetCamera().WorldToViewportPoint(point);
        // Depth is checked as well, because a point behind the camera can still project to x and y
        // between 0 and 1.
        EXPECT_GT(viewport.z, 0.0f);
        EXPECT_GE(viewport.x, 0.0f);
        EXPECT_LE(viewport.x, 1.0f);
        EXPECT_GE(viewport.y, 0.0f);
        EXPECT_LE(viewport.y, 1.0f);
    }
    // It comes close: the box fills a good part of the narrower side.
    const float left = ScreenOf(box.center - Vector3(1.5f, 0, 0)).x;
    const float right = ScreenOf(box.center + Vector3(1.5f, 0, 0)).x;
    // The two points lie 3 units apart in x and must be more than 1080 * 0.4 = 432 pixels apart on
    // the screen.
    EXPECT_GT(std::abs(right - left), 1080.0f * 0.4f);
}

} // namespace
} // namespace EditorTests
