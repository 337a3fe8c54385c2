/*
 * Drags a transform handle in its move, turn and scale modes and checks the pose the target ends
 * up with, along with hit testing, snapping and the drawn strokes. A drag runs from BeginDrag
 * through Drag calls to EndDrag, which yields an edit, or CancelDrag, which restores the pose. The
 * tests choose world points, project them to the screen and compare the result in world units.
 * start_ holds the target's world position at the beginning of a drag, because the target itself
 * moves while later points are still being computed from it.
 */
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "EditorSceneFixture.h"
#include "platform/core/Engine.h"
#include "platform/editor/TransformHandle.h"
#include "platform/math/Euler.h"

namespace EditorTests {
namespace {

using Platform::HandleMode;
using Platform::HandlePart;
using Platform::HandleSnapping;
using Platform::Quaternion;
using Platform::TransformHandle;
using Platform::Vector2;
using Platform::Vector3;

// The object under a moved parent, so that local and world poses differ.
class TransformHandleTest : public EditorSceneFixture {
protected:
    // parent_ is declared before target_ and so exists when the target is created under it.
    TransformHandleTest() : parent_(CreateObject("Parent")), target_(CreateObject("Target", &parent_)) {
        // As a zone lies under the table: going back from world values would leave noise in y.
        parent_.GetTransform().SetPosition({0.3f, 0.9f, 3.0f});
        // With the parent's offset the world position is (0.8, 1.0, 0.7).
        Target().SetLocalPosition({0.5f, 0.1f, -2.3f});
        start_ = Target().Position();
    }

    Platform::Transform& Target() { return target_.GetTransform(); }
    // World units of the handle's full length at the object.
    float Length() { return handle_.GetSettings().lengthPixels * TransformHandle::WorldPerPixel(GetCamera(), start_); }
    // The screen point of a point `metres` along an axis of the handle from where the object began.
    Vector2 Along(int axis, float metres) { return ScreenOf(start_ + handle_.AxisDirection(Target(), axis) * metres); }
    // The caller computes the screen point before start_ is refreshed here, so start_ must already
    // match the target when that point comes from Along. The function has to return void for
    // ASSERT_TRUE to compile.
    void Begin(const Vector2& screen) {
        start_ = Target().Position();
        ASSERT_TRUE(handle_.BeginDrag(GetCamera(), Target(), screen));
    }
    void DragTo(const Vector2& screen) { handle_.Drag(GetCamera(), screen); }

    Platform::SceneObject& parent_;
    Platform::SceneObject& target_;
    TransformHandle handle_;
    // World position of the target when the latest drag began; Along, Length and the expected
    // values are measured from it.
    Vector3 start_{0.0f};
};

TEST_F(TransformHandleTest, DraggingAnAxisMovesTheObjectAlongThatAxisOnlyByTheDraggedAmount) {
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        // The previous axis left the target displaced. Putting it back makes start_ right again
        // for the Along calls that come before Begin.
        Target().SetLocalPosition({0.5f, 0.1f, -2.3f});
        const Platform::TransformPose before = Platform::TransformPose::Of(Target());
        const float grab = Length() * 0.5f;
        // The cast relies on X, Y and Z being the parts numbered 0, 1 and 2.
        ASSERT_EQ(handle_.PartAt(GetCamera(), Target(), Along(axis, grab)), static_cast<HandlePart>(axis));
        Begin(Along(axis, grab));
        DragTo(Along(axis, grab + 0.6f));
        // The second move replaces the first: the target ends 1.3 from its start, not 0.6 + 1.3,
        // because travel is measured from the grab point.
        DragTo(Along(axis, grab + 1.3f));

        Vector3 expected = start_;
        expected[axis] += 1.3f;
        ExpectNear(Target().Position(), expected);
        for (int other = 0; other < 3; ++other) {
            if (other != axis) {
                EXPECT_FLOAT_EQ(Target().Position()[other], start_[other]) << "axis " << other;
                // World values are sums with the parent's position and get a float tolerance
                // above; the local components that were not dragged must keep exactly the value
                // they had.
                EXPECT_EQ(Target().LocalPosition()[other], before.position[other]) << "exactly, axis " << other;
            }
        }
        const auto edit = handle_.EndDrag();
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->target.Get(), &Target());
        EXPECT_EQ(edit->before, before);
        EXPECT_EQ(edit->after, Platform::TransformPose::Of(Target()));
        EXPECT_FALSE(handle_.IsDragging());
    }
}

TEST_F(TransformHandleTest, DraggingTheCentreMovesOnTheHorizontalPlaneThroughTheObject) {
    ASSERT_EQ(handle_.PartAt(GetCamera(), Target(), ScreenOf(start_)), HandlePart::Centre);
    Begin(ScreenOf(start_));
    // Both offsets belong to one drag and both count from start_, so the second does not add to
    // the first.
    for (const Vector3 offset : {Vector3(0.7f, 0, -0.4f), Vector3(-2.5f, 0, 3.0f)}) {
        DragTo(ScreenOf(start_ + offset));
        ExpectNear(Target().Position(), start_ + offset);
        EXPECT_EQ(Target().LocalPosition().y, 0.1f);
    }
}

TEST_F(TransformHandleTest, SnappingRoundsToItsStepsOnlyWhenOnAndWithAStep) {
    HandleSnapping snapping;
    snapping.grid = 0.25f;
    snapping.angle = 15.0f;
    snapping.scale = 0.1f;
    EXPECT_FLOAT_EQ(snapping.Position(1.13f), 1.13f) << "off";
    snapping.enabled = true;
    // Each value goes to the nearest multiple of the step. 1.13 / 0.25 = 4.52 gives 5 steps, or
    // 1.25; -0.37 / 0.25 = -1.48 gives -1 step, or -0.25. For angles, 22 / 15 = 1.47 gives 15 and
    // 23 / 15 = 1.53 gives 30.
    const struct {
        float value;
        float position;
        float angle;
        float scale;
    } cases[] = {
        {1.13f, 1.25f, 0.0f, 1.1f},
        {-0.37f, -0.25f, 0.0f, -0.4f},
        {22.0f, 22.0f, 15.0f, 22.0f},
        {23.0f, 23.0f, 30.0f, 23.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(snapping.Position(c.value), c.position, 1e-5f);
        EXPECT_NEAR(snapping.Angle(c.value), c.angle, 1e-5f);
        EXPECT_NEAR(snapping.Scale(c.value), c.scale, 1e-5f);
    }
    // A step of zero passes the value through instead of dividing by it, even while snapping is
    // on.
    snapping.grid = 0.0f;
    EXPECT_FLOAT_EQ(snapping.Position(1.13f), 1.13f) << "no step";

    // A drag lands on the grid in world coordinates.
    handle_.Snapping().enabled = true;
    handle_.Snapping().grid = 0.5f;
    Begin(Along(0, Length() * 0.5f));
    // The position is rounded, not the travel: 0.8 + 1.3 = 2.1 snaps to 2.0, while rounding the
    // travel to 1.5 would end at 2.3.
    DragTo(Along(0, Length() * 0.5f + 1.3f));
    EXPECT_FLOAT_EQ(Target().Position().x, 2.0f); // from 0.8, 1.3 along
    EXPECT_FLOAT_EQ(Target().Position().y, start_.y);
}

TEST_F(TransformHandleTest, TurningFollowsThePointerAroundTheAxisPastHalfACircle) {
    const Quaternion rotation = Platform::Euler::ToQuaternion({10, 20, 0});
    Target().SetRotation(rotation);
    handle_.SetMode(HandleMode::Turn);
    // A point of the y ring: the ring lies across y, from z towards x.
    const float radius = Length() * 0.9f;
    // 0 degrees lies on z and 90 on x, which is the positive direction of turning around y.
    const auto onRing = [&](float degrees) {
        const float a = glm::radians(degrees);
        return ScreenOf(start_ + (Vector3(0, 0, 1) * std::cos(a) + Vector3(1, 0, 0) * std::sin(a)) * radius);
    };
    ASSERT_EQ(handle_.PartAt(GetCamera(), Target(), onRing(30.0f)), HandlePart::Y);
    Begin(onRing(30.0f));
    // Ten steps of 25 degrees take the pointer from 30 to 280 degrees, a turn of 250 made of small
    // moves.
    for (int step = 1; step <= 10; ++step) DragTo(onRing(30.0f + 25.0f * static_cast<float>(step)));

    // The turn is multiplied on the left, so it happens around the world's y axis after the
    // rotation the target already had.
    const Quaternion expected = glm::angleAxis(glm::radians(250.0f), Vector3(0, 1, 0)) * rotation;
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(Target().Rotation(), expected)), 1.0f, 1e-4f);
    ExpectNear(Target().Position(), start_);

    // With snapping, 40 degrees turn 45.
    handle_.CancelDrag();
    handle_.Snapping().enabled = true;
    Begin(onRing(30.0f));
    DragTo(onRing(50.0f));
    // The pointer goes from 30 to 70 degrees. The angle step is the handle's default, as only the
    // switch is set here.
    DragTo(onRing(70.0f));
    const Quaternion snapped = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)) * rotation;
    EXPECT_NEAR(std::abs(glm::dot(Target().Rotation(), snapped)), 1.0f, 1e-4f);
}

TEST_F(TransformHandleTest, ScalingGrowsTheObjectsOwnAxisByTheHandleLengthDraggedOrAllAxesFromTheCentre) {
    // Turned by 30 degrees, so that the object's x axis and the world's point in different
    // directions.
    Target().SetRotation(Platform::Euler::ToQuaternion({0, 30, 0}));
    Target().SetLocalScale({2, 1, 0.5f});
    handle_.SetMode(HandleMode::Scale);
    // The scale axes are the object's own.
    ExpectNear(handle_.AxisDirection(Target(), 0), Target().Right());

    Begin(Along(0, Length() * 0.5f));
    // The drag covers half a handle length, which adds half of the scale: 2 * 1.5 = 3. The ratio
    // of the two distances, 1 / 0.5, would have given 4.
    DragTo(Along(0, Length()));
    ExpectNear(Target().LocalScale(), {3, 1, 0.5f});
    // Shrinking stops short of nothing.
    DragTo(Along(0, -Length() * 2.0f));
    EXPECT_FLOAT_EQ(Target().LocalScale().x, handle_.GetSettings().minScale);
    // Brings the scale back to (2, 1, 0.5) for the drag from the centre.
    handle_.CancelDrag();

    Begin(ScreenOf(start_));
    ASSERT_EQ(handle_.DraggedPart(), HandlePart::Centre);
    // From the centre the travel is taken in screen pixels: half the handle's pixel length
    // multiplies all three axes by 1.5.
    DragTo(ScreenOf(start_) + Vector2(handle_.GetSettings().lengthPixels * 0.5f, 0));
    ExpectNear(Target().LocalScale(), {3, 1.5f, 0.75f});
}

TEST_F(TransformHandleTest, CancellingPutsThePoseBackAndADragThatChangedNothingIsNoEdit) {
    const Platform::TransformPose before = Platform::TransformPose::Of(Target());
    EXPECT_FALSE(handle_.BeginDrag(GetCamera(), Target(), ScreenOf(start_) + Vector2(300, 300))) << "off the handle";

    Begin(Along(2, Length() * 0.5f));
    DragTo(Along(2, Length() * 0.5f + 2.0f));
    handle_.SetMode(HandleMode::Scale); // ignored while dragging
    EXPECT_EQ(handle_.Mode(), HandleMode::Move);
    // Once cancelled, the drag is over, so the EndDrag that follows has no edit to give.
    handle_.CancelDrag();
    EXPECT_EQ(Platform::TransformPose::Of(Target()), before);
    EXPECT_FALSE(handle_.EndDrag());

    Begin(Along(2, Length() * 0.5f));
    EXPECT_FALSE(handle_.EndDrag()) << "pressed and released in place";

    // An object destroyed during the drag is let go.
    Begin(Along(2, Length() * 0.5f));
    // Worked out before the target is destroyed, since Along reads its transform. After that
    // target_ must not be used again.
    const Vector2 further = Along(2, 1.0f);
    GetEngine().DestroyImmediate(target_);
    DragTo(further);
    EXPECT_FALSE(handle_.EndDrag());
}

TEST_F(TransformHandleTest, TheHandleIsDrawnInAxisColoursWithTheHighlightedPartApartAndNotBehindTheCamera) {
    for (const HandleMode mode : {HandleMode::Move, HandleMode::Turn, HandleMode::Scale}) {
        handle_.SetMode(mode);
        // Y is passed as the highlighted part. In each mode its strokes, and no others, must have
        // the highlight colour.
        const auto strokes = handle_.Strokes(GetCamera(), Target(), HandlePart::Y);
        ASSERT_FALSE(strokes.empty());
        for (const auto& stroke : strokes) {
            ASSERT_GE(stroke.points.size(), 2u);
            const bool highlighted = stroke.part == HandlePart::Y;
            EXPECT_EQ(stroke.color == Platform::Color(1.0f, 0.85f, 0.1f, 1.0f), highlighted);
        }
    }
    // The target lies near z = 0.7 and the camera at z = 10 faces larger z, so the handle is
    // behind it: no strokes, and nothing to grab.
    PlaceCamera({1, 0.5f, 10}, {1, 0.5f, 20}); // looking away
    EXPECT_TRUE(handle_.Strokes(GetCamera(), Target()).empty());
    EXPECT_EQ(handle_.PartAt(GetCamera(), Target(), ScreenOf(start_)), HandlePart::None);
}

} // namespace
} // namespace EditorTests
