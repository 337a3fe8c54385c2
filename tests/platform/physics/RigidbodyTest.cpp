/*
 * Exercises rigid bodies in a stepped world: sliding and resting, drag, sleeping and waking,
 * kinematic carrying, and switching collisions or the body itself off and on. Tests place boxes
 * with the fixture's helpers, step the simulation, and compare the transform with the body's own
 * position. A recurring theme is who owns the pose: a dynamic body is moved by the simulation, a
 * kinematic one by its parent or MovePosition, and a change made to the transform in code has to
 * reach the body at the next step.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace {

using Platform::Rigidbody;
using Platform::Vector3;

class RigidbodyTest : public TestSupport::PhysicsFixture {};

TEST_F(RigidbodyTest, BoxSlidingOnTableWithDragSlowsAndComesToRest) {
    // The table is 1 high and centred at 0, so its top is at 0.5; a box 0.2 high rests with its
    // centre at 0.6. The other tests with a table use the same numbers.
    StaticBox("Table", {0, 0, 0}, {10, 1, 40}, 8);
    Rigidbody& box = DynamicBox("Box", {0, 0.6f, -15}, {0.5f, 0.2f, 0.5f});
    box.SetDrag(1.0f);
    box.SetVelocity({0, 0, 5});

    float lastSpeed = 5.0f;
    for (int step = 0; step < 100; ++step) {
        Steps(1);
        const float speed = glm::length(box.Velocity());
        // Steps are taken one at a time so that a speed-up in any of them is caught; the small
        // margin allows for numerical noise.
        EXPECT_LE(speed, lastSpeed + 1e-3f) << "step " << step;
        lastSpeed = speed;
    }
    Steps(400);

    EXPECT_LT(glm::length(box.Velocity()), 0.01f);
    const Vector3 at = box.GetTransform().Position();
    EXPECT_NEAR(at.y, 0.6f, 0.02f) << "stays on the table";
    // Drag alone would stop it after v0 / drag = 5 units; friction stops it sooner.
    EXPECT_GT(at.z, -14.5f);
    // The start at -15 plus the 5 units that drag alone would allow gives -10 as the far limit.
    EXPECT_LT(at.z, -10.0f);
    EXPECT_TRUE(box.IsSleeping());
    EXPECT_EQ(box.Position(), at) << "the transform follows the body";
}

// Runs the same second in 50 steps and in 200 and expects the same speed, that of exponential
// decay: 10 * e^-2, about 1.353. A plain factor of 1 - 2 * 0.02 per step would give 10 * 0.96^50,
// about 1.30, well outside the tolerance.
TEST_F(RigidbodyTest, DragDoesNotDependOnTheStepLength) {
    auto speedAfterOneSecond = [this](float step) {
        GetEngine().GetTime().SetFixedDeltaTime(step);
        Rigidbody& body = DynamicBox("Flyer", {0, 50, 0}, {1, 1, 1});
        body.SetUseGravity(false);
        body.SetDrag(2.0f);
        body.SetVelocity({10, 0, 0});
        // Rounded, because a float division may land just below the whole number and a bare cast
        // would then drop a step.
        Step(static_cast<int>(std::lround(1.0f / step)), step);
        const float speed = glm::length(body.Velocity());
        // The next run creates its body at the same place, so this one has to be gone before that.
        GetEngine().DestroyImmediate(body.Owner());
        return speed;
    };
    const float expected = 10.0f * std::exp(-2.0f);
    EXPECT_NEAR(speedAfterOneSecond(0.02f), expected, 1e-3f);
    EXPECT_NEAR(speedAfterOneSecond(0.005f), expected, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndFallsOnceReleased) {
    Rigidbody& body = DynamicBox("Held", {0, 5, 0}, {1, 1, 1});
    body.SetKinematic(true);
    Steps(50);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 5.0f);

    body.SetKinematic(false);
    Steps(25);
    EXPECT_LT(body.GetTransform().Position().y, 4.0f);
    EXPECT_LT(body.Velocity().y, -4.0f);
}

// Body and hand both start at the origin, so the body has no offset and should end up exactly
// where the hand goes.
TEST_F(RigidbodyTest, KinematicBodyFollowsItsParentAndMovePosition) {
    Platform::SceneObject& hand = CreateObject("Hand");
    Rigidbody& body = DynamicBox("Held", {0, 0, 0}, {1, 1, 1});
    body.SetKinematic(true);
    body.Owner().SetParent(&hand);
    hand.GetTransform().SetPosition({3, 2, 1});
    Steps(1);
    EXPECT_EQ(body.Position(), Vector3(3, 2, 1));

    body.MovePosition({4, 2, 1});
    // MovePosition is a request for the next step; code that reads the transform straight after it
    // still gets the old place.
    EXPECT_EQ(body.GetTransform().Position(), Vector3(3, 2, 1)) << "the move happens in the step";
    Steps(1);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(4, 2, 1));
}

// After the move the box must be awake and falling from the new height. The bounds of 2.9 and 3
// leave room for one step's fall, so neither a box that hangs still nor one that jumps back to the
// table would pass.
TEST_F(RigidbodyTest, ACodeMoveTeleportsASleepingBodyAndWakesIt) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8);
    Rigidbody& box = DynamicBox("Box", {0, 0.6f, 0}, {0.5f, 0.2f, 0.5f});
    Steps(200);
    ASSERT_TRUE(box.IsSleeping());

    box.GetTransform().SetPosition({0, 3, 0});
    Steps(1);
    EXPECT_FALSE(box.IsSleeping());
    EXPECT_LT(box.Position().y, 3.0f);
    EXPECT_GT(box.Position().y, 2.9f);
}

// Bones of a ragdoll are bodies below bodies: each moves by its own simulation, not with its parent.
TEST_F(RigidbodyTest, ABodyBelowAMovingBodyKeepsItsOwnPose) {
    // The three boxes stand well apart, so nothing but the hierarchy could make one move another.
    // Parent and grandchild are pushed in different directions, with the child at rest between
    // them.
    StaticBox("Table", {0, 0, 0}, {40, 1, 10}, 8);
    Rigidbody& parent = DynamicBox("Parent", {0, 0.6f, 0}, {0.5f, 0.2f, 0.5f});
    Rigidbody& child = DynamicBox("Child", {3, 0.6f, 2}, {0.5f, 0.2f, 0.5f});
    Rigidbody& grandchild = DynamicBox("Grandchild", {-3, 0.6f, -2}, {0.5f, 0.2f, 0.5f});
    child.Owner().SetParent(&parent.Owner());
    grandchild.Owner().SetParent(&child.Owner());
    parent.SetVelocity({5, 0, 0});
    grandchild.SetVelocity({0, 0, -2});
    Steps(50);

    EXPECT_GT(parent.GetTransform().Position().x, 2.0f);
    // Had the child followed its parent, it would now be beyond x = 3 + 2 = 5.
    EXPECT_NEAR(child.GetTransform().Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(child.GetTransform().Position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(grandchild.GetTransform().Position().x, -3.0f, 1e-3f);
    EXPECT_LT(grandchild.GetTransform().Position().z, -2.5f);
    // Compares the simulated position with the transform: if the parent's movement were taken for
    // a move made in code, the two would drift apart.
    EXPECT_LT(glm::length(child.Position() - child.GetTransform().Position()), 1e-4f)
        << "no teleport from the parent's moves";
}

TEST_F(RigidbodyTest, SettingAVelocityWakesASleepingBody) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8);
    Rigidbody& box = DynamicBox("Box", {0, 0.6f, 0}, {0.5f, 0.2f, 0.5f});
    Steps(200);
    ASSERT_TRUE(box.IsSleeping());
    box.SetVelocity({1, 0, 0});
    Steps(5);
    EXPECT_GT(box.GetTransform().Position().x, 0.05f);
}

// Disabling the Rigidbody stops the fall but does not remove the collider, which stays in the
// world as its one body.
TEST_F(RigidbodyTest, WithoutItsRigidbodyTheColliderStaysStatic) {
    Rigidbody& box = DynamicBox("Box", {0, 5, 0}, {1, 1, 1});
    Steps(5);
    const float y = box.GetTransform().Position().y;
    ASSERT_LT(y, 5.0f);
    box.SetEnabled(false);
    Steps(25);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, y);
    EXPECT_EQ(World().BodyCount(), 1u);

    box.SetEnabled(true);
    Steps(5);
    EXPECT_LT(box.GetTransform().Position().y, y) << "falls again, at the speed it had";
}

TEST_F(RigidbodyTest, GravityIsTheWorldsAndAChangeWakesSleepers) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8);
    Rigidbody& box = DynamicBox("Box", {0, 0.6f, 0}, {0.5f, 0.2f, 0.5f});
    Steps(200);
    ASSERT_TRUE(box.IsSleeping());
    // Gravity now points upwards. A sleeping box would not notice by itself, so leaving the table
    // proves that the change woke it.
    World().SetGravity({0, 9.81f, 0});
    Steps(10);
    EXPECT_GT(box.GetTransform().Position().y, 0.7f);
}

TEST_F(RigidbodyTest, BodyWithoutCollisionDetectionPassesThrough) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8);
    Rigidbody& box = DynamicBox("Box", {0, 1, 0}, {0.5f, 0.2f, 0.5f});
    box.SetDetectCollisions(false);
    Steps(50);
    // The table's underside is at -0.5, so below -1 the box has gone right through.
    EXPECT_LT(box.GetTransform().Position().y, -1.0f);
}

// A roll's path: carried without collisions, moved by code, then thrown onto a table.
TEST_F(RigidbodyTest, AHeldBodyWithoutCollisionsIsReleasedWhereItWasCarried) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8);
    Platform::SceneObject& hand = CreateObject("Hand");
    Rigidbody& body = DynamicBox("Held", {0, 0, 0}, {0.5f, 0.2f, 0.5f});
    body.SetKinematic(true);
    body.SetDetectCollisions(false);
    body.Owner().SetParent(&hand);
    hand.GetTransform().SetPosition({0, 0.2f, 0}); // inside the table: nothing touches it
    Steps(2);
    EXPECT_EQ(body.Position(), Vector3(0, 0.2f, 0));
    // The box overlaps the table here, yet with collision detection off the pair must not be
    // counted.
    EXPECT_EQ(World().TouchingPairCount(), 0u);

    hand.GetTransform().SetPosition({2, 3, 1});
    Steps(1);
    EXPECT_EQ(body.Position(), Vector3(2, 3, 1));
    // The hand stays at (2, 3, 1), so this move leaves the body with an offset of (-1, -1, 0) from
    // it.
    body.MovePosition({1, 2, 1});
    Steps(1);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(1, 2, 1));
    EXPECT_EQ(body.Position(), Vector3(1, 2, 1));

    hand.GetTransform().SetPosition({3, 3.5f, 1}); // carried on after the move, in the same frame as the throw
    body.SetDetectCollisions(true);
    body.SetKinematic(false);
    Steps(1);
    // The hand's last place (3, 3.5, 1) plus the offset (-1, -1, 0) gives (2, 2.5, 1). The release
    // has to start there and not at the (1, 2, 1) of the step before; one step of falling takes it
    // just under 2.5.
    EXPECT_LT(body.Position().y, 2.5f) << "falls from where it was let go";
    EXPECT_GT(body.Position().y, 2.4f);
    EXPECT_NEAR(body.Position().x, 2.0f, 1e-4f);
    Steps(100);
    EXPECT_NEAR(body.Position().y, 0.6f, 0.02f) << "lands on the table";
    EXPECT_EQ(World().TouchingPairCount(), 1u);
}

} // namespace
