/*
 * Tests how anchors, pivot, anchored position and size delta become a rectangle on the screen, and
 * how the canvas and its scaler set the units for it. An element's size is the distance between
 * its anchors plus the size delta, its pivot sits at the anchored position from the anchors, and
 * the canvas scale turns those canvas units into pixels. ScreenRect reads the outcome back from
 * the world corners and ExpectRectNear compares it. After changing the screen the tests call Step
 * before measuring, whereas changes to a rect or its parent are measured straight away. The last
 * tests cover the scaler's limits and when a canvas counts as a root.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasScaler.h"

namespace {

using Platform::Rect;
using Platform::RectTransform;
using Platform::ScreenMetrics;
using Platform::Vector2;
using Platform::Vector3;

// The screen rectangle covered by an element, from its world corners.
Rect ScreenRect(const RectTransform& rect) {
    // Corners 0 and 2 are opposite ones, the lower left and the upper right. Taking just these two
    // is enough for the unrotated elements here; a rotated one would give a different rectangle
    // from the area it covers.
    const auto corners = rect.WorldCorners();
    return Rect::FromMinMax(Vector2(corners[0]), Vector2(corners[2]));
}

// Allows a hundredth of a pixel per component, since scales such as 16/9 have no exact float
// value. The streamed label tells which component was off.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << "y";
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << "width";
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << "height";
}

struct LayoutCase {
    const char* name;
    ScreenMetrics screen;
    // Chooses between the width ratio at 0 and the height ratio at 1, blending them geometrically
    // in between. On 1920x1080 the ratios are 16/9 and 9/16, so 0.5 gives sqrt(16/9 * 9/16) = 1,
    // where a plain average would give about 1.17.
    float match;
    // These are in canvas units, apart from the anchors and the pivot, which are fractions of the
    // parent's and of the element's own size.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // In pixels, as lower left corner and size. For the half-size screen the scale is 540 / 1080 =
    // 0.5: the centre 270,480 moves by 15,-20 to 285,460, and taking off half of the 100x50 size
    // gives 235,435.
    Rect expectedOnScreen;
};

class LayoutTable : public TestSupport::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// With matching height on a 1080x1080 screen the scale is 1080 / 1920 = 0.5625. The upper right
// corner moves in by 5.625 and 11.25 to 1074.375,1068.75, and a pivot of 1,1 puts the whole
// 56.25x28.125 element below and left of that point, at 1018.125,1040.625.
TEST_P(LayoutTable, AnchoredRectLandsWhereTheScalerPutsIt) {
    const LayoutCase& c = GetParam();
    source_.SetScreen(c.screen);
    canvas_->GetComponent<Platform::CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    // Lets the canvas take on the new screen and match before the element is created and measured.
    Step();

    auto& rect = CreateObject("Element", &CanvasObject()).UseTransform<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    ExpectRectNear(ScreenRect(rect), c.expectedOnScreen);
    // Compared exactly: the scale affects where the element lands but must not leak into the
    // position that was set.
    EXPECT_EQ(rect.AnchoredPosition(), c.anchoredPosition);
}

// Reference resolution 1080x1920 throughout.
INSTANTIATE_TEST_SUITE_P(ScreensAndMatches, LayoutTable,
                         ::testing::Values(LayoutCase{"ReferenceScreenIsOneToOne",
                                                      {1080, 1920, 400},
                                                      0.0f,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {440, 910, 200, 100}},
                                           LayoutCase{"HalfSizeScreenHalvesEverything",
                                                      {540, 960, 400},
                                                      0.0f,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {30, -40},
                                                      {200, 100},
                                                      {235, 435, 100, 50}},
                                           LayoutCase{"SquareScreenMatchingWidthKeepsTheScale",
                                                      {1080, 1080, 400},
                                                      0.0f,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -20},
                                                      {100, 50},
                                                      {970, 1010, 100, 50}},
                                           LayoutCase{"SquareScreenMatchingHeightShrinks",
                                                      {1080, 1080, 400},
                                                      1.0f,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -20},
                                                      {100, 50},
                                                      {1018.125f, 1040.625f, 56.25f, 28.125f}},
                                           LayoutCase{"StretchedBarWithMarginsOnADoubleScreen",
                                                      {2160, 3840, 400},
                                                      0.5f,
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {0, 30},
                                                      {-40, 120},
                                                      {40, 60, 2080, 240}},
                                           LayoutCase{"LandscapeBlendedMatchKeepsTheScale",
                                                      {1920, 1080, 400},
                                                      0.5f,
                                                      {0.5f, 0},
                                                      {0.5f, 0},
                                                      {0.5f, 0},
                                                      {0, 0},
                                                      {300, 100},
                                                      {810, 0, 300, 100}},
                                           LayoutCase{"FullStretchCoversTheScreen",
                                                      {720, 1280, 400},
                                                      0.0f,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 720, 1280}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                             // GoogleTest appends this to the test's name, so the names in the
                             // table must be unique and free of spaces and punctuation.
                             return std::string(param.param.name);
                         });

class RectTransformTest : public TestSupport::UiFixture {};

TEST_F(RectTransformTest, ElementsFollowTheirAnchorsWhenTheScreenTurns) {
    // A top bar stretched across the screen, with a badge pinned to its right end.
    auto& bar = CreateObject("Bar", &CanvasObject()).UseTransform<RectTransform>();
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, 150});
    auto& badge = CreateObject("Badge", &bar.Owner()).UseTransform<RectTransform>();
    badge.SetAnchors({1, 0.5f}, {1, 0.5f});
    badge.SetAnchoredPosition({-60, 0});
    badge.SetSizeDelta({80, 80});
    // The bar spans 1770 to 1920 in height, so its middle is at 1845. The badge's centre is 60
    // left of the right edge, at 1020,1845, and half its size of 80 leads to 980,1805.
    ExpectRectNear(ScreenRect(badge), {980, 1805, 80, 80});

    source_.SetScreen({1920, 1080, 400}); // landscape, the scaler matches the width: scale 16/9
    Step();
    const float scale = 1920.0f / 1080.0f;
    EXPECT_NEAR(canvas_->ScaleFactor(), scale, 1e-5f);
    // The canvas keeps its width of 1080 units and loses height instead: 1080 / (16/9) = 607.5
    // units.
    EXPECT_NEAR(canvas_->Size().y, 1080.0f / scale, 1e-2f);
    ExpectRectNear(ScreenRect(bar), {0, 1080 - 150 * scale, 1920, 150 * scale});
    // The badge's lower edge is 115 units below the top: 75 to the middle of the bar plus 40 for
    // half the badge. Its left edge is 60 + 40 = 100 units from the right.
    ExpectRectNear(ScreenRect(badge), {1920 - 100 * scale, 1080 - 115 * scale, 80 * scale, 80 * scale});
    EXPECT_EQ(badge.AnchoredPosition(), Vector2(-60, 0));
    EXPECT_EQ(bar.SizeDelta(), Vector2(0, 150));
}

TEST_F(RectTransformTest, ResizingAParentMovesAndStretchesItsChildren) {
    RectTransform& panel = MakeRect("Panel", CanvasObject(), {100, 100}, {400, 200});
    auto& fill = CreateObject("Fill", &panel.Owner()).UseTransform<RectTransform>();
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetAnchoredPosition({0, 0});
    // A negative size delta on stretched anchors makes the element smaller than its parent: 400 -
    // 20 by 200 - 20, centred, which leaves a margin of 10 on each side.
    fill.SetSizeDelta({-20, -20});
    auto& corner = CreateObject("Corner", &panel.Owner()).UseTransform<RectTransform>();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetAnchoredPosition({0, 0});
    corner.SetSizeDelta({10, 10});
    ExpectRectNear(ScreenRect(fill), {110, 110, 380, 180});

    panel.SetSizeDelta({600, 300});
    ExpectRectNear(ScreenRect(fill), {110, 110, 580, 280});
    // The corner element is centred on the panel's upper right corner, now at 100 + 600, 100 +
    // 300, so it starts 5 before 700,400.
    ExpectRectNear(ScreenRect(corner), {695, 395, 10, 10});

    panel.SetPivot({1, 1}); // the anchored position stays: the panel now hangs below-left of it
    // The pivot point stays at 100,100 and becomes the upper right corner, so the lower left one
    // is at 100 - 600, 100 - 300. The children follow without being touched themselves.
    ExpectRectNear(ScreenRect(panel), {-500, -200, 600, 300});
    ExpectRectNear(ScreenRect(fill), {-490, -190, 580, 280});
}

TEST_F(RectTransformTest, OffsetsSizesAndPositionsStayConsistent) {
    auto& rect = CreateObject("Stretch", &CanvasObject()).UseTransform<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    EXPECT_EQ(rect.Size(), Vector2(1080, 1920)); // the screen blocker's layout
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // Offsets are measured from the matching anchor corner, so a negative maximum pulls the edge
    // inwards: the element runs from 10,20 to 1080 - 30, 1920 - 40.
    ExpectRectNear(ScreenRect(rect), {10, 20, 1040, 1860});
    EXPECT_EQ(rect.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-30, -40));

    // With both anchors on one point there is no distance between them to add, so size and size
    // delta are the same.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSize({300, 120});
    EXPECT_EQ(rect.Size(), Vector2(300, 120));
    EXPECT_EQ(rect.SizeDelta(), Vector2(300, 120));

    // Moving the transform moves the anchored position with it, and back.
    rect.SetAnchoredPosition({25, -5});
    rect.Translate({10, 10, 0}, true);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(35, 5));
    const Vector3 world = rect.Position();
    // The anchors sit at the canvas centre, 540,960, and the fixture's screen is at scale 1, so
    // the anchored position of 35,5 adds directly to it.
    EXPECT_FLOAT_EQ(world.x, 540 + 35);
    EXPECT_FLOAT_EQ(world.y, 960 + 5);
}

TEST_F(RectTransformTest, SiblingOrderIsReachableFromTheRect) {
    RectTransform& a = MakeRect("A", CanvasObject(), {0, 0}, {10, 10});
    RectTransform& b = MakeRect("B", CanvasObject(), {0, 0}, {10, 10});
    EXPECT_EQ(a.SiblingIndex(), 0);
    a.SetAsLastSibling();
    // Moving A to the end closes the gap it leaves, so B slides down to index 0.
    EXPECT_EQ(a.SiblingIndex(), 1);
    EXPECT_EQ(b.SiblingIndex(), 0);
}

TEST_F(RectTransformTest, TheCanvasAndImagesBringTheirOwnRectTransform) {
    Platform::SceneObject& object = CreateObject("Plain", &CanvasObject());
    EXPECT_EQ(dynamic_cast<RectTransform*>(&object.GetTransform()), nullptr);
    object.AddComponent<Platform::Image>();
    // Adding the image swaps the object's plain transform for a RectTransform. The transform is
    // fetched anew here because a reference taken before AddComponent would not refer to the new
    // one.
    EXPECT_NE(dynamic_cast<RectTransform*>(&object.GetTransform()), nullptr);
    EXPECT_NE(dynamic_cast<RectTransform*>(&CanvasObject().GetTransform()), nullptr);
    EXPECT_TRUE(canvas_->IsRootCanvas());
}

TEST_F(RectTransformTest, ScalerRefusesResolutionsThatMakeNoScale) {
    auto* scaler = canvas_->GetComponent<Platform::CanvasScaler>();
    // The screen size is divided by the reference size, so a width of zero cannot give a scale and
    // is refused with an exception. An out-of-range match is treated differently: it is clamped, 3
    // becoming 1.
    EXPECT_THROW(scaler->SetReferenceResolution({0, 1920}), std::invalid_argument);
    EXPECT_THROW(scaler->SetConstantScaleFactor(-1.0f), std::invalid_argument);
    scaler->SetMatchWidthOrHeight(3.0f);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 1.0f);
    scaler->SetMode(Platform::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(2.0f);
    EXPECT_EQ(canvas_->ScaleFactor(), 2.0f);
    // At a constant factor of 2 the 1080x1920 screen is 1080 / 2 by 1920 / 2 canvas units,
    // whatever the reference resolution.
    EXPECT_EQ(canvas_->Size(), Vector2(540, 960));
}

TEST_F(RectTransformTest, TheCanvasNoticesAScalerArrivingOrGoing) {
    Platform::Canvas& canvas = MakeCanvas("Bare");
    Platform::SceneObject& object = canvas.Owner();
    // MakeCanvas supplies a scaler, which this line relies on by dereferencing the result. Without
    // one the canvas falls back to a scale of 1 rather than keeping the last value.
    GetEngine().DestroyImmediate(*object.GetComponent<Platform::CanvasScaler>());
    Step();
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);

    auto& scaler = object.AddComponent<Platform::CanvasScaler>();
    scaler.SetMode(Platform::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(3.0f);
    Step();
    EXPECT_EQ(canvas.ScaleFactor(), 3.0f);

    // Destroy, unlike DestroyImmediate above, takes effect later, so the Step has to come before
    // the canvas is checked.
    GetEngine().Destroy(scaler);
    Step();
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.Size(), Vector2(1080, 1920));
}

TEST_F(RectTransformTest, ACanvasIsRootOnceNoCanvasIsAboveIt) {
    Platform::SceneObject& holder = CreateObject("Holder");
    Platform::Canvas& inner = MakeCanvas("Inner");
    inner.Owner().SetParent(&holder);
    EXPECT_TRUE(inner.IsRootCanvas());

    auto& outer = holder.AddComponent<Platform::Canvas>();
    EXPECT_FALSE(inner.IsRootCanvas()) << "a canvas added above";
    GetEngine().Destroy(outer);
    // Checked before the Step on purpose: a canvas already marked for destruction no longer counts
    // as being above.
    EXPECT_TRUE(inner.IsRootCanvas()) << "the canvas above is going";
    Step();

    inner.Owner().SetParent(&CanvasObject());
    EXPECT_FALSE(inner.IsRootCanvas()) << "moved under another canvas";
    inner.Owner().SetParent(nullptr);
    EXPECT_TRUE(inner.IsRootCanvas());
}

} // namespace
