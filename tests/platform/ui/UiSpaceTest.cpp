/*
 * Checks the conversions between an element's local points, canvas positions, viewport fractions,
 * screen pixels and points seen by a camera. All tests share one root canvas shown at half size,
 * so a scale that is forgotten or applied twice changes the numbers. Expected values are either
 * worked out by hand or obtained by a second route, such as converting there and back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSpace.h"

namespace {

using Platform::RectTransform;
using Platform::UiSpace;
using Platform::Vector2;
using Platform::Vector3;

// The tolerance is a hundredth of a unit or pixel, which absorbs float rounding through several
// transforms.
void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

class UiSpaceTest : public TestSupport::UiFixture {
protected:
    UiSpaceTest() {
        // A half-size screen: one canvas unit is half a pixel.
        source_.SetScreen({540, 960, 200});
        // The base fixture has already stepped with a 1080x1920 screen; this frame lets the canvas
        // take up the new size before a test reads it.
        Step();
    }
};

TEST_F(UiSpaceTest, AnElementsScreenRectangleIsWhereItsCornersLand) {
    RectTransform& rect = MakeRect("Button", CanvasObject(), {300, 400}, {200, 100});
    // Changing the pivot keeps the anchored position, so the element now surrounds (300, 400)
    // instead of starting there: x runs from 200 to 400 and y from 350 to 450.
    rect.SetPivot({0.5f, 0.5f});
    // Canvas units are half pixels: 200 x 100 units around (300, 400) are 100 x 50 pixels around (150, 200).
    const Platform::Rect screen = UiSpace::ScreenRectOf(rect);
    ExpectNear({screen.x, screen.y}, {100, 175});
    ExpectNear({screen.width, screen.height}, {100, 50});
    ExpectNear(screen.Center(), {150, 200});
}

TEST_F(UiSpaceTest, ScreenAndLocalPointsRoundTripThroughATurnedScaledElement) {
    RectTransform& rect = MakeRect("Coin", CanvasObject(), {300, 400}, {100, 100});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetLocalEulerAngles({0, 0, 30});
    rect.SetLocalScale({2, 1.5f, 1});

    for (const Vector2 local : {Vector2(0, 0), Vector2(40, -10), Vector2(-50, 50)}) {
        const Vector2 screen = UiSpace::LocalPointInRectangleToScreenPoint(rect, local);
        // The start value is far from each tested point, so a conversion that returned true
        // without writing its result would fail.
        Vector2 back(999.0f);
        ASSERT_TRUE(UiSpace::ScreenPointToLocalPointInRectangle(rect, screen, back));
        ExpectNear(back, local);
    }
    // The pivot sits at its anchored position: (300, 400) canvas units, half that in pixels.
    ExpectNear(UiSpace::LocalPointInRectangleToScreenPoint(rect, {0, 0}), {150, 200});
    ExpectNear(UiSpace::UiWorldToScreenPoint(rect.Position()), {150, 200});
    EXPECT_TRUE(UiSpace::RectangleContainsScreenPoint(rect, {150, 200}));
    // The element covers 100 x 75 pixels, so no corner is further than 62.5 from the pivot at any
    // turn; this point is 100 away.
    EXPECT_FALSE(UiSpace::RectangleContainsScreenPoint(rect, {150, 300}));

    // A scale of zero maps all local points to one, so there is no way back; the call must return
    // false and leave the output as it was.
    rect.SetLocalScale({0, 0, 0});
    Vector2 untouched(7.0f);
    EXPECT_FALSE(UiSpace::ScreenPointToLocalPointInRectangle(rect, {150, 200}, untouched));
    EXPECT_EQ(untouched, Vector2(7.0f));
    rect.SetLocalScale({1, 1, 1});
    rect.SetLocalEulerAngles({90, 0, 0}); // seen edge-on
    EXPECT_FALSE(UiSpace::ScreenPointToLocalPointInRectangle(rect, {150, 200}, untouched));
}

TEST_F(UiSpaceTest, CanvasPositionsAreCanvasUnitsFromTheCentre) {
    ExpectNear(UiSpace::ScreenToCanvasPosition(*canvas_, {270, 480}), {0, 0});
    // The corner is 270 x 480 pixels from the centre, and dividing by 0.5 gives 540 x 960 units.
    ExpectNear(UiSpace::ScreenToCanvasPosition(*canvas_, {0, 0}), {-540, -960});
    ExpectNear(UiSpace::CanvasPositionToScreenPoint(*canvas_, {540, 960}), {540, 960});
    for (const Vector2 screen : {Vector2(12, 900), Vector2(500, 3)}) {
        ExpectNear(UiSpace::CanvasPositionToScreenPoint(*canvas_, UiSpace::ScreenToCanvasPosition(*canvas_, screen)),
                   screen);
    }
    // Viewport fractions start at the bottom left: (0.75 - 0.5) * 1080 = 270 and (0.25 - 0.5) *
    // 1920 = -480.
    ExpectNear(UiSpace::ViewportToCanvasPosition(*canvas_, {0.75f, 0.25f}), {270, -480});
    ExpectNear(UiSpace::ScreenToViewportPoint({135, 720}, input_.Screen()), {0.25f, 0.75f});
    ExpectNear(UiSpace::ViewportToScreenPoint({0.25f, 0.75f}, input_.Screen()), {135, 720});

    // An element anchored at the centre placed at a canvas position lands on the same screen point.
    auto& marker = CreateObject("Marker", &CanvasObject()).UseTransform<RectTransform>();
    // Half of (-200, 300) added to the screen's centre (270, 480) gives (170, 630) pixels for both
    // routes.
    marker.SetAnchoredPosition({-200, 300});
    ExpectNear(UiSpace::UiWorldToScreenPoint(marker.Position()),
               UiSpace::CanvasPositionToScreenPoint(*canvas_, {-200, 300}));
}

TEST_F(UiSpaceTest, WorldPointsReachTheCanvasThroughACamera) {
    auto& camera = CreateObject("Camera").AddComponent<Platform::Camera>();
    camera.GetTransform().SetPosition({0, 10, -10});
    // The direction depends on where the camera stands, so the position is set first.
    camera.GetTransform().LookAt({0, 0, 0});
    const Vector3 world(2, 0, 3);

    Vector2 local;
    ASSERT_TRUE(UiSpace::WorldToLocalPointInRectangle(camera, world, canvas_->GetRectTransform(), local));
    const Vector2 fromViewport =
        UiSpace::ViewportToCanvasPosition(*canvas_, Vector2(camera.WorldToViewportPoint(world)));
    ExpectNear(local, fromViewport);
    ExpectNear(UiSpace::CanvasPositionToScreenPoint(*canvas_, local), Vector2(camera.WorldToScreenPoint(world)));
    // This point is behind the camera, further back along its line of sight, so it has no place on
    // the canvas.
    EXPECT_FALSE(UiSpace::WorldToLocalPointInRectangle(camera, {0, 20, -20}, canvas_->GetRectTransform(), local));
}

} // namespace
