/*
 * Plays pointer, wheel, finger and key events into a scene view controller and checks the
 * selection, the committed edits, the camera and the handle's mode. The controller reaches the
 * selection through two callbacks that read and write selected_, so a test can set it directly or
 * watch it change; a third callback appends finished edits to commits_. Points on the box and its
 * handle are projected from world positions through the fixture's camera. Press plays a whole
 * gesture; tests that look at a half-done one call the view step by step.
 */
#include <vector>

#include <glm/geometric.hpp>

#include "EditorSceneFixture.h"
#include "platform/editor/SceneViewController.h"

namespace EditorTests {
namespace {

using Platform::HandleMode;
using Platform::Key;
using Platform::SceneObject;
using Platform::SceneViewController;
using Platform::TransformPose;
using Platform::Vector2;
using Platform::Vector3;
using Button = SceneViewController::Button;

// One call of the commit callback. The poses are copied, so they can be compared after the gesture
// is over.
struct Commit {
    SceneObject* object;
    TransformPose before;
    TransformPose after;
};

class SceneViewControllerTest : public EditorSceneFixture {
protected:
    SceneViewControllerTest()
        : box_(AddBox("Box", {1, 0.5f, 0})),
          editorCamera_(GetCamera()),
          view_(editorCamera_, {[this] { return selected_; }, [this](SceneObject* o) { selected_ = o; },
                                [this](SceneObject& o, const TransformPose& before, const TransformPose& after) {
                                    commits_.push_back({&o, before, after});
                                }}) {
        view_.SetScene(&GetScene());
    }

    // Releases at the last point of the path, or where it pressed if the path is empty, so an
    // empty path is a click without any travel.
    void Press(const Vector2& from, const std::vector<Vector2>& path, Button button = Button::Left,
               bool shift = false) {
        view_.PointerDown(from, button, shift);
        for (const Vector2& point : path) view_.PointerMove(point);
        view_.PointerUp(path.empty() ? from : path.back());
    }
    // A point of the move handle's x axis.
    Vector2 OnXAxis(float share = 0.5f) {
        // Pixels times world units per pixel at the box give the handle's length in the world. The
        // result follows the box's current position, so a point asked for after a move differs
        // from one asked for before it.
        const float length = view_.Handle().GetSettings().lengthPixels *
                             Platform::TransformHandle::WorldPerPixel(GetCamera(), box_.GetTransform().Position());
        return ScreenOf(box_.GetTransform().Position() + Vector3(length * share, 0, 0));
    }

    // Members are built in this order: view_ comes last because it takes editorCamera_ and its
    // callbacks use selected_ and commits_, and it is destroyed first for the same reason.
    SceneObject& box_;
    Platform::EditorCamera editorCamera_;
    SceneObject* selected_ = nullptr;
    std::vector<Commit> commits_;
    SceneViewController view_;
};

TEST_F(SceneViewControllerTest, AClickPicksAClickOnNothingClearsAndAPressThatTravelsOrbitsInstead) {
    const Vector2 onBox = ScreenOf({1, 0.5f, 0});
    Press(onBox, {onBox + Vector2(3, 2)}); // a hand's tremble is still a click
    EXPECT_EQ(selected_, &box_);

    const Vector3 cameraBefore = GetCamera().GetTransform().Position();
    // Starts 300 pixels away from the box and travels 40 + 40 pixels. The yaw expected below
    // covers all 80, counted from a yaw of zero, so the part before the press became a drag must
    // not be dropped.
    Press(onBox + Vector2(0, -300), {onBox + Vector2(40, -300), onBox + Vector2(80, -300)});
    EXPECT_EQ(selected_, &box_) << "a drag selects nothing";
    EXPECT_GT(glm::length(GetCamera().GetTransform().Position() - cameraBefore), 0.1f);
    EXPECT_NEAR(editorCamera_.Yaw(), 80.0f * editorCamera_.GetSettings().degreesPerPixel, 1e-3f)
        << "the travel before the drag began counts";
    EXPECT_TRUE(commits_.empty());

    Press({5, 1900}, {}); // the sky
    EXPECT_EQ(selected_, nullptr);
    // Sized for fingers, a click may travel further.
    view_.ScaleSizes(2.0f);
    // This travel is 10 pixels long, against about 3.6 for the tremble above.
    Press(onBox, {onBox + Vector2(8, 6)});
    EXPECT_EQ(selected_, &box_);
    Press({5, 1900}, {});
    EXPECT_EQ(selected_, nullptr);
    // The selection was cleared just before, so a pick by the right button would show.
    Press(onBox, {}, Button::Right);
    EXPECT_EQ(selected_, nullptr) << "only the left button picks";
}

TEST_F(SceneViewControllerTest, APressOnTheHandleDragsTheSelectionAndReleasingCommitsOneEdit) {
    selected_ = &box_;
    const TransformPose before = TransformPose::Of(box_.GetTransform());
    const Vector3 cameraBefore = GetCamera().GetTransform().Position();
    // All three points are worked out before Press runs, hence from the box's starting position.
    // Going from half the axis to 1.5 times its length is a drag of one handle length.
    Press(OnXAxis(), {OnXAxis(0.8f), OnXAxis(1.5f)});

    ASSERT_EQ(commits_.size(), 1u);
    EXPECT_EQ(commits_[0].object, &box_);
    EXPECT_EQ(commits_[0].before, before);
    EXPECT_EQ(commits_[0].after, TransformPose::Of(box_.GetTransform()));
    // The box began at x = 1.
    EXPECT_GT(box_.GetTransform().Position().x, 1.1f);
    EXPECT_FLOAT_EQ(box_.GetTransform().Position().z, 0.0f);
    EXPECT_EQ(GetCamera().GetTransform().Position(), cameraBefore) << "the camera stays";
    EXPECT_EQ(selected_, &box_);
}

TEST_F(SceneViewControllerTest, EscapeCancelsADragAndThePointerMovesNothingUntilReleased) {
    selected_ = &box_;
    const TransformPose before = TransformPose::Of(box_.GetTransform());
    const Vector3 cameraBefore = GetCamera().GetTransform().Position();
    // Pressed without a release, so that Escape arrives in the middle of the drag.
    view_.PointerDown(OnXAxis(), Button::Left);
    view_.PointerMove(OnXAxis(1.2f));
    EXPECT_EQ(view_.HighlightedPart(), Platform::HandlePart::X);
    EXPECT_TRUE(view_.KeyDown(Key::Escape));
    EXPECT_EQ(TransformPose::Of(box_.GetTransform()), before);
    // The button is still down after the cancel. Leaving the axis by 200 pixels must neither
    // resume the drag nor turn into an orbit.
    view_.PointerMove(OnXAxis(2.0f) + Vector2(0, 200));
    view_.PointerUp(OnXAxis(2.0f) + Vector2(0, 200));
    EXPECT_TRUE(commits_.empty());
    EXPECT_EQ(GetCamera().GetTransform().Position(), cameraBefore);
    EXPECT_FALSE(view_.KeyDown(Key::Escape)) << "nothing left to cancel";
}

TEST_F(SceneViewControllerTest, PanningWheelAndTwoFingersMoveTheFreeCamera) {
    const float distance = editorCamera_.Distance();
    // A middle drag and a left drag with shift both pan: the focus moves and the distance to it
    // stays.
    for (const auto& [button, shift] : {std::pair{Button::Middle, false}, std::pair{Button::Left, true}}) {
        const Vector3 start = editorCamera_.Focus();
        Press({500, 500}, {{560, 520}}, button, shift);
        EXPECT_GT(glm::length(editorCamera_.Focus() - start), 0.1f);
        EXPECT_FLOAT_EQ(editorCamera_.Distance(), distance);
    }
    view_.Wheel(2.0f);
    // Each wheel step multiplies the distance by 0.85, so two steps leave 0.7225 of it.
    EXPECT_NEAR(editorCamera_.Distance(), distance * 0.85f * 0.85f, 1e-4f);

    const Vector3 beforeFingers = editorCamera_.Focus();
    const float beforePinch = editorCamera_.Distance();
    // The first finger arrives as an ordinary left press, which the two-finger gesture then has to
    // take over.
    view_.PointerDown({400, 800}, Button::Left);
    view_.TwoFingers({400, 800}, {600, 800});
    // The gap grows from 200 to 400 pixels, which halves the distance, and the midpoint goes from
    // (500, 800) to (550, 850), which shifts the focus.
    view_.TwoFingers({350, 850}, {750, 850}); // twice as far apart, and higher
    EXPECT_NEAR(editorCamera_.Distance(), beforePinch / 2.0f, 1e-3f);
    EXPECT_GT(glm::length(editorCamera_.Focus() - beforeFingers), 0.01f);
    view_.TwoFingersUp();
    const Vector3 afterFingers = GetCamera().GetTransform().Position();
    view_.PointerMove({100, 100});
    view_.PointerUp({100, 100});
    EXPECT_EQ(GetCamera().GetTransform().Position(), afterFingers) << "the finger left behind moves nothing";
    EXPECT_EQ(selected_, nullptr) << "nor clicks";
}

TEST_F(SceneViewControllerTest, KeysChooseTheHandleAndFrameTheSelection) {
    const struct {
        Key key;
        HandleMode mode;
    } cases[] = {{Key::E, HandleMode::Turn}, {Key::R, HandleMode::Scale}, {Key::W, HandleMode::Move}};
    // W comes last, so Move is reached from Scale and can't pass just by being the mode at the
    // start.
    for (const auto& c : cases) {
        EXPECT_TRUE(view_.KeyDown(c.key));
        EXPECT_EQ(view_.Handle().Mode(), c.mode);
    }
    EXPECT_FALSE(view_.KeyDown(Key::Q));

    // KeyDown tells whether the key is one the view handles, not whether something changed: F
    // counts even without a selection, Q does not.
    EXPECT_TRUE(view_.KeyDown(Key::F)); // nothing selected: nothing moves
    selected_ = &box_;
    EXPECT_TRUE(view_.KeyDown(Key::F));
    ExpectNear(editorCamera_.Focus(), {1, 0.5f, 0});
    EXPECT_LT(editorCamera_.Distance(), 5.0f);
}

} // namespace
} // namespace EditorTests
