/*
 * Follows a roll from the hand through flight, slide and stop to its removal, checking state, body
 * and position on the way. Each test loads a level with a fixed table, takes a roll from the
 * level's factory and calls Throw, which only takes effect as a state change in the next stepped
 * frame. StepUntil then advances time until a condition holds. The numbers expected in the tests
 * come from the geometry constants, the settings and the frame length, so changing one of these
 * means working through the others.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "../support/GameRulesFixture.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Roll/RollControllerFactory.h"
#include "_Game/Scripts/Roll/RollFailThrowState.h"
#include "_Game/Scripts/Roll/RollIdleState.h"
#include "_Game/Scripts/Roll/RollMoveOnTableState.h"
#include "_Game/Scripts/Roll/RollMoveToTableState.h"
#include "_Game/Scripts/Roll/RollTrailView.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SplinePath.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHapticsBackend.h"

namespace GameTests {
namespace {

using Platform::Vector2;
using Platform::Vector3;
using Tossmark::RollController;

// Hand and line are 2.6 apart in z and 0.65 in y. The tests work out speeds, blends and limits
// from these values, and they have to agree with the scene built below.
constexpr float kHandZ = -4.0f;
constexpr float kHandY = 1.5f;
constexpr float kLineZ = -1.4f;
constexpr float kLineY = 0.85f; // a resting roll's centre: the paper at 0.8 plus half the roll's height
constexpr float kPaperY = 0.8f;

// A table 2 wide and 3 deep whose top is at y 0.8, its start line 0.1 inside the near edge, a hand
// 2.6 in front of the line, and the ground at y 0.
std::string RollScene() {
    // The box is 0.1 thick around y 0.75, so its top is at 0.8, and 3 deep around z 0, so it
    // reaches from -1.5 to 1.5. The line at -1.4 is therefore just inside the near edge.
    const std::string surface =
        R"({"name": "Surface", "layer": "Table", "position": [0, 0.75, 0], "components": [)" + Box({2, 0.1, 3}) + "]}";
    return "[" + TableObject("[]", 1, "[" + surface + "]") +
           R"(, {"name": "Ground", "layer": "Ground", "position": [0, -0.05, 0], "components": [)" +
           Box({20, 0.1, 20}) + R"(]}, {"name": "Hand", "position": [0, )" + std::to_string(kHandY) + ", " +
           std::to_string(kHandZ) + "]}]";
}

class RollTest : public GameRulesFixture {
protected:
    // Overrides are a JSON object with only the settings a test wants to change, for example a
    // rollDisappearDelay of 0.0; "{}" changes nothing. Files that the overrides name have to be
    // written before this call.
    void Load(const std::string& settingsOverrides = "{}") {
        LoadLevel(LevelScene(RollScene()), 1, RulesSettings(settingsOverrides));
    }

    // A roll from the project's template, in the hand.
    RollController& MakeRoll() {
        Platform::Transform& hand = LevelObject("Hand").GetTransform();
        RollController& roll =
            LevelContainer().Resolve<RollController::Factory>()->Create(hand.Position(), &hand, nullptr);
        Step(1, kDt); // the roll's first frame: its graph is registered and it enters the idle state
        return roll;
    }

    static Vornkit::Assembly::StateMachine::StateMachineController& Machine(RollController& roll) {
        // Each roll has its own context, so its state machine is resolved from the roll's
        // container and not from the level's.
        auto container = roll.Owner().GetComponent<Platform::Context>()->Container();
        return *container->ResolveRef<Vornkit::Assembly::StateMachine::StateMachineController>();
    }
    template <typename T>
    static std::shared_ptr<T> StateOf(RollController& roll) {
        // Gives null when the current state is of another type, so the tests also use it to ask
        // whether the roll is in a given state.
        return std::dynamic_pointer_cast<T>(Machine(roll).CurrentState());
    }
    static Vector3 PositionOf(const RollController& roll) { return roll.GetTransform().Position(); }

    // Steps until `done` holds; the number of frames stepped, or -1 when it never held.
    int StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is tested before each step, so 0 means it held already and counts as
        // success. This is why callers check for a result of at least 0. The default limit of 2000
        // frames is 31.25 s of game time at 1/64 s a frame.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return frame;
            Step(1, kDt);
        }
        return done() ? maxFrames : -1;
    }
    double Now() { return GetEngine().GetTime().GameTime(); }
};

TEST_F(RollTest, AThrowInTheHandWaitsKinematicUnderItsHolder) {
    Load();
    RollController& roll = MakeRoll();
    EXPECT_NE(StateOf<Tossmark::RollIdleState>(roll), nullptr);
    EXPECT_EQ(roll.GetTransform().Parent(), &LevelObject("Hand").GetTransform());
    EXPECT_EQ(PositionOf(roll), Vector3(0.0f, kHandY, kHandZ));
    auto* body = roll.Owner().GetComponent<Platform::Rigidbody>();
    // In the hand the body is kinematic and detects no collisions, so it is carried by its parent
    // and not moved by gravity or contacts.
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->DetectCollisions());
    EXPECT_FALSE(roll.IsFinished());
}

// With rollDrag 0.5 a flight covers at most speed / 0.5: the 2.6 to the line need more than 1.3.
TEST_F(RollTest, AThrowAtTheStepsMinimumSpeedFliesToTheLineDescendingAndSlowing) {
    Load();
    RollController& roll = MakeRoll();
    // The throw's x is sideways and its y is forward, so (0, 2) becomes direction +z with speed 2.
    roll.Throw(Vector2(0.0f, 2.0f), false);
    EXPECT_FLOAT_EQ(roll.Speed(), 2.0f);
    EXPECT_EQ(roll.Direction(), Vector3(0.0f, 0.0f, 1.0f));
    Step(1, kDt);
    ASSERT_NE(StateOf<Tossmark::RollMoveToTableState>(roll), nullptr);
    // The roll has left the hand's transform, so later movement of the hand no longer carries it
    // along.
    EXPECT_EQ(roll.GetTransform().Parent(), &level_->RuntimeGeneratedRootTransform());

    int frames = 0;
    // Starts at the full speed although one frame has been stepped since the throw: the frame that
    // enters the flight applies no drag yet.
    float expectedSpeed = 2.0f;
    while (StateOf<Tossmark::RollMoveToTableState>(roll) && frames < 1000) {
        Step(1, kDt);
        ++frames;
        // Drag takes a share of the speed per frame: after the first one 2.0 becomes 2.0 * (1 -
        // 0.5 / 64) = 1.984375. The order matters, since the expected value is compared after the
        // step that applies it.
        expectedSpeed *= 1.0f - kDt * 0.5f;
        const Vector3 at = PositionOf(roll);
        // Height depends on the distance covered towards the line, not on time. Halfway, at z
        // -2.7, the blend is 0.5 and y is 1.175. The clamp keeps the height at the line's level
        // when the last frame overshoots.
        const float blend = std::min((at.z - kHandZ) / (kLineZ - kHandZ), 1.0f);
        ASSERT_NEAR(at.y, kHandY + (kLineY - kHandY) * blend, 1e-4f) << "frame " << frames;
        ASSERT_NEAR(roll.Speed(), expectedSpeed, 1e-4f);
    }
    ASSERT_NE(StateOf<Tossmark::RollMoveOnTableState>(roll), nullptr) << "the flight did not land";
    const Vector3 landed = PositionOf(roll);
    EXPECT_GE(landed.z, kLineZ);
    // The roll lands in the first frame at or past the line, so it can overshoot a little. Under
    // this drag it loses 0.5 of speed per unit, so it arrives with about 2 - 1.3 = 0.7, and two
    // frames of that are about 0.022.
    EXPECT_LT(landed.z, kLineZ + roll.Speed() * kDt * 2.0f);
    EXPECT_FLOAT_EQ(landed.y, kLineY);
    // The slide starts with the decayed speed, along the throw, in the table's frame.
    const Vector3 velocity = roll.Owner().GetComponent<Platform::Rigidbody>()->Velocity();
    EXPECT_NEAR(velocity.z, roll.Speed(), 0.2f);
    EXPECT_GT(velocity.z, 0.0f);
    EXPECT_NE(roll.GetRollTrailView(), nullptr);
}

TEST_F(RollTest, ASlideStopsAndTheRollIsFinishedTheDisappearDelayLater) {
    Load();
    RollController& roll = MakeRoll();
    roll.Throw(Vector2(0.0f, 3.0f), false);
    ASSERT_GE(StepUntil([&] { return StateOf<Tossmark::RollMoveOnTableState>(roll) != nullptr; }), 0);
    // The state is held by a shared pointer so it can still be asked about after the roll has
    // stopped, whichever state the machine is in by then.
    auto slide = StateOf<Tossmark::RollMoveOnTableState>(roll);
    auto* body = roll.Owner().GetComponent<Platform::Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->DetectCollisions());

    bool sawHighDrag = false;
    ASSERT_GE(StepUntil([&] {
                  // The high drag applies only for part of the slide, so it is noted as soon as it
                  // is seen. The condition runs before every step, so each frame's value is looked
                  // at.
                  sawHighDrag = sawHighDrag || body->Drag() == 3.0f;
                  return !slide->IsRolling();
              }),
              0);
    const double stoppedAt = Now();
    EXPECT_TRUE(sawHighDrag) << "a slow roll slides under rollHighDrag";
    EXPECT_EQ(body->Drag(), 0.5f) << "a stopped roll is back to rollDrag";
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    EXPECT_TRUE(roll.IsOnTable());
    EXPECT_GT(PositionOf(roll).y, kPaperY);

    const int frames = StepUntil([&] { return roll.IsFinished(); });
    EXPECT_EQ(frames, 32); // 0.5 s in frames of 1/64 s
    // Both the delay of 0.5 and the frame length of 1/64 are exact in binary, so the time can be
    // compared without a wider tolerance.
    EXPECT_DOUBLE_EQ(Now(), stoppedAt + 0.5);
    EXPECT_TRUE(slide->IsFinished());
    EXPECT_TRUE(body->IsSleeping()) << "a finished roll lies still until it fades: the physics stops solving it";
}

TEST_F(RollTest, WithNoDisappearDelayTheRollIsFinishedOnTheFrameAfterItStopped) {
    Load(R"({"rollDisappearDelay": 0.0})");
    RollController& roll = MakeRoll();
    roll.Throw(Vector2(0.0f, 3.0f), false);
    ASSERT_GE(StepUntil([&] { return StateOf<Tossmark::RollMoveOnTableState>(roll) != nullptr; }), 0);
    auto slide = StateOf<Tossmark::RollMoveOnTableState>(roll);
    ASSERT_GE(StepUntil([&] { return !slide->IsRolling(); }), 0);
    // Stopping and finishing do not fall in the same frame even with a delay of zero; the finish
    // needs one more step.
    EXPECT_FALSE(roll.IsFinished());
    Step(1, kDt);
    EXPECT_TRUE(roll.IsFinished());
}

TEST_F(RollTest, ARollThatSlidesOffTheTableEndsRollingOnTheGroundAndFinishesWhereItLies) {
    Load();
    RollController& roll = MakeRoll();
    // At this speed the flight costs only about 1.3, so the roll reaches the line at roughly 10.7
    // and cannot stop within the 2.9 left to the far edge at z 1.5.
    roll.Throw(Vector2(0.0f, 12.0f), false);
    ASSERT_GE(StepUntil([&] { return StateOf<Tossmark::RollMoveOnTableState>(roll) != nullptr; }), 0);
    auto slide = StateOf<Tossmark::RollMoveOnTableState>(roll);
    ASSERT_GE(StepUntil([&] { return !slide->IsRolling(); }), 0);
    const double stoppedAt = Now();
    EXPECT_GT(PositionOf(roll).z, 1.5f) << "it left the table's far edge";
    EXPECT_LT(PositionOf(roll).y, 0.3f) << "it lies on the ground";
    EXPECT_FALSE(roll.IsOnTable());
    ASSERT_GE(StepUntil([&] { return roll.IsFinished(); }), 0);
    // Allows a difference of one frame, with a small margin for rounding.
    EXPECT_NEAR(Now(), stoppedAt + 0.5, kDt + 1e-9);
    // The trail took points only while the roll touched the table (the contact's end is known a
    // physics step after the roll's edge has left it).
    const auto points = roll.GetRollTrailView()->GetComponent<Platform::SplinePath>()->ControlPoints();
    ASSERT_FALSE(points.empty());
    // The far edge is at 1.5, so this leaves 0.3 for the late end of the contact. The next check
    // puts the roll itself beyond 2.5, which shows that the trail did not follow it to the ground.
    EXPECT_LT(points.back().z, 1.8f);
    EXPECT_GT(PositionOf(roll).z, 2.5f);
}

TEST_F(RollTest, AFailedThrowDropsAndIsFinishedAtItsFirstContact) {
    Load();
    RollController& roll = MakeRoll();
    // The second argument marks the throw as failed, which sends the roll to the failing state
    // whatever its speed.
    roll.Throw(Vector2(0.0f, 1.0f), true);
    Step(1, kDt);
    ASSERT_NE(StateOf<Tossmark::RollFailThrowState>(roll), nullptr);
    EXPECT_EQ(roll.GetTransform().Parent(), &level_->RuntimeGeneratedRootTransform());
    auto* body = roll.Owner().GetComponent<Platform::Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->DetectCollisions());

    ASSERT_GE(StepUntil([&] { return roll.IsFinished(); }), 0);
    const Vector3 at = PositionOf(roll);
    EXPECT_LT(at.y, 0.2f) << "it fell to the ground";
    EXPECT_GT(at.z, kHandZ) << "it went forward";
    EXPECT_LT(at.z, kLineZ) << "it never reached the table";
    // A trail belongs to a slide on the table, so a throw that drops before it has none.
    EXPECT_EQ(roll.GetRollTrailView(), nullptr);
}

// Only a roll whose thrower is a feedback source (the human player) pulses on contacts.
TEST_F(RollTest, AContactOfARollWithoutAFeedbackSourceThrowerGivesNoHaptics) {
    auto& haptics = Platform::Haptics::Of(GetEngine()).UseBackend<Platform::RecordingHapticsBackend>();
    Load();
    RollController& roll = MakeRoll();
    roll.Throw(Vector2(0.0f, 12.0f), false); // over the table and onto the ground
    ASSERT_GE(StepUntil([&] { return roll.IsFinished(); }), 0);
    EXPECT_TRUE(haptics.Pulses().empty());
}

TEST_F(RollTest, WhenBothThrowsAreTriggeredTheFailedOneWinsAndOnlyItsTriggerIsUsed) {
    Load();
    RollController& roll = MakeRoll();
    // Both calls are made before a frame is stepped, so the state machine meets both triggers in
    // the same update and has to choose.
    roll.Throw(Vector2(0.0f, 3.0f), false);
    roll.Throw(Vector2(0.0f, 3.0f), true);
    Step(1, kDt);
    EXPECT_NE(StateOf<Tossmark::RollFailThrowState>(roll), nullptr);
}

// Good throws that cannot reach the line (too slow, straight sideways, of no length at all) drop
// as failed throws instead of hanging in the air for ever.
TEST_F(RollTest, AStalledFlightDropsAsAFailedThrow) {
    struct Case {
        Vector2 throwVector;
        const char* what;
    };
    // With a drag of 0.5, speed 1 covers at most 1 / 0.5 = 2 units, short of the 2.6 needed. The
    // sideways throw has speed 3 but makes no progress in z, and the zero throw has no direction
    // at all.
    for (const Case& c : {Case{{0.0f, 1.0f}, "too slow for the drag"}, Case{{3.0f, 0.0f}, "sideways"},
                          Case{{0.0f, 0.0f}, "a zero throw"}}) {
        SCOPED_TRACE(c.what);
        // Only the first case loads the level; the later ones reuse it with a new roll.
        if (!level_) Load();
        RollController& roll = MakeRoll();
        roll.Throw(c.throwVector, false);
        // A direction has length 1 except for a zero throw, where it must stay zero: dividing by a
        // length of 0 would give values that are not numbers.
        EXPECT_FLOAT_EQ(glm::length(roll.Direction()), c.throwVector == Vector2(0.0f) ? 0.0f : 1.0f);
        ASSERT_GE(StepUntil([&] { return StateOf<Tossmark::RollFailThrowState>(roll) != nullptr; }, 1000), 0);
        EXPECT_LT(PositionOf(roll).z, kLineZ);
        ASSERT_GE(StepUntil([&] { return roll.IsFinished(); }), 0);
        EXPECT_LT(PositionOf(roll).y, 0.2f);
        // Removes the old roll and steps a frame before the next case puts a new one in the same
        // hand.
        roll.Destruct();
        Step(1, kDt);
    }
}

TEST_F(RollTest, TheTrailFollowsTheRollOnThePaperWithItsPointsApart) {
    Load();
    RollController& roll = MakeRoll();
    roll.Throw(Vector2(0.0f, 4.0f), false);
    ASSERT_GE(StepUntil([&] { return roll.IsFinished(); }), 0);
    Tossmark::RollTrailView& trail = *roll.GetRollTrailView();
    EXPECT_EQ(trail.GetTransform().Parent(), &level_->RuntimeGeneratedRootTransform());
    auto points = trail.GetComponent<Platform::SplinePath>()->ControlPoints();
    // Makes sure the spacing check below has several pairs to compare; five points at least 0.1
    // apart also mean a trail of 0.4 or more.
    ASSERT_GE(points.size(), 5u);
    EXPECT_NEAR(points.front().z, kLineZ, 0.1f) << "the trail starts where the roll landed";
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].y, kPaperY, 1e-5f) << "point " << i << " lies on the paper";
        if (i > 0) {
            // Consecutive points keep a minimum distance, here 0.1, less a small margin for
            // rounding.
            EXPECT_GE(glm::distance(points[i], points[i - 1]), 0.1f - 1e-4f) << "point " << i;
        }
    }
    // The distance is taken in three dimensions. The roll's centre rests about 0.05 above the
    // paper, so the point can be at most about 0.087 away along the table.
    EXPECT_LT(glm::distance(trail.LastPoint(), PositionOf(roll)), 0.1f) << "the last point is near the resting roll";
    EXPECT_GT(trail.GetComponent<Platform::SplinePath>()->GetMesh()->Vertices().size(), 0u);
}

TEST_F(RollTest, RollAndTrailFadeOutAndThenDestroyThemselves) {
    Load();
    RollController& roll = MakeRoll();
    roll.Throw(Vector2(0.0f, 3.0f), false);
    ASSERT_GE(StepUntil([&] { return roll.IsFinished(); }), 0);
    // These references become null when their object is destroyed, which lets the end of the test
    // check for destruction; the plain reference `roll` must not be used after that.
    const Platform::Ref<RollController> rollRef(roll);
    const Platform::Ref<Tossmark::RollTrailView> trail = roll.GetRollTrailView();
    auto* rollRenderer = roll.Owner().GetComponentInChildren<Platform::MeshRenderer>();
    auto* trailRenderer = trail->GetComponent<Platform::MeshRenderer>();
    const int points = trail->GetComponent<Platform::SplinePath>()->ControlPointCount();

    trail->FadeAndDestruct();
    roll.FadeAndDestruct();
    EXPECT_FALSE(rollRenderer->CastsShadows());
    // Eight frames are 0.125 s of a 0.25 s fade. The nine stepped later bring the total to 17, one
    // past the 16 that the fade lasts.
    Step(8, kDt); // half of rollTrailDisappearDuration
    // Both fade along the same course (the tween library's default easing) from their own alpha.
    const float rollAlpha = rollRenderer->SharedMaterial()->GetColor().a;
    EXPECT_GT(rollAlpha, 0.0f);
    EXPECT_LT(rollAlpha, 1.0f);
    // The trail starts from an alpha of 0xC8 / 255, about 0.784, and the roll from 1. Since both
    // follow the same curve the ratio stays the same: with the roll at 0.5 the trail is at about
    // 0.392.
    EXPECT_NEAR(trailRenderer->SharedMaterial()->GetColor().a, rollAlpha * 0xC8 / 255.0f, 1e-4f);
    EXPECT_NE(rollRef, nullptr);
    EXPECT_EQ(trail->GetComponent<Platform::SplinePath>()->ControlPointCount(), points) << "no points once fading";
    Step(9, kDt);
    EXPECT_EQ(rollRef, nullptr);
    EXPECT_EQ(trail, nullptr);
}

TEST_F(RollTest, ATrailWithoutARendererDisappearsAtOnce) {
    // This trail has a path but no MeshRenderer, so there is no material whose alpha could be
    // faded.
    WriteDataFile("Prefabs/BareTrail.json", R"({"name": "BareTrail", "components": [
        {"type": "RollTrailView", "fields": {"path": {"ref": "BareTrail"}}}, {"type": "SplinePath"}]})");
    Load(R"({"rollTrailPrefab": "Prefabs/BareTrail.json"})");
    RollController& roll = MakeRoll();
    roll.Throw(Vector2(0.0f, 3.0f), false);
    // The trail does not exist while the roll is in the air, so the test waits for it before
    // asking it to fade.
    ASSERT_GE(StepUntil([&] { return roll.GetRollTrailView() != nullptr; }), 0);
    const Platform::Ref<Tossmark::RollTrailView> trail = roll.GetRollTrailView();
    trail->FadeAndDestruct();
    // One frame is enough here, where a trail with a renderer would need the whole fade duration.
    Step(1, kDt);
    EXPECT_EQ(trail, nullptr);
}

} // namespace
} // namespace GameTests
