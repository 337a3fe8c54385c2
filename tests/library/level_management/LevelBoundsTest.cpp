/*
 * Checks a component that builds box-shaped walls, and on request a floor and a ceiling, as child
 * objects around a box collider. MakeBounds prepares an object with the collider and the
 * component, the tests set offset and thickness and call Generate, and Pieces reads the children
 * back for comparison. Further tests let a moving body run into the walls, convert between world
 * bounds and the collider's local box, and cover an object that has no box collider.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "library/level_management/LevelBounds.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using Platform::BoxCollider;
using Platform::Vector3;
using Vornkit::NonAssembly::LevelManagement::LevelBounds;

class LevelBoundsTest : public TestSupport::EngineFixture {
protected:
    LevelBounds& MakeBounds(const Vector3& size, bool generateOnStart = false) {
        auto& object = CreateObject("Bounds");
        // A layer chosen on purpose, so that Pieces can check that the generated children take it
        // over from their parent.
        object.SetLayer(5);
        object.AddComponent<BoxCollider>().SetSize(size);
        // Added without being created, because the start option has to be set before the component
        // comes to life.
        auto& bounds = object.AddUncreatedComponent<LevelBounds>();
        bounds.SetGenerateOnStart(generateOnStart);
        GetEngine().CreateComponent(bounds);
        return bounds;
    }

    // The generated children, as (name, local position, collider size).
    struct Piece {
        std::string name;
        Vector3 at;
        Vector3 size;
    };
    static std::vector<Piece> Pieces(const Platform::SceneObject& object) {
        std::vector<Piece> pieces;
        for (const auto& child : object.Children()) {
            const auto* collider = child->GetComponent<BoxCollider>();
            // Children without a box collider are left out, so the number of pieces counts
            // colliders and may be lower than the number of children.
            if (collider == nullptr) continue;
            EXPECT_EQ(child->Layer(), object.Layer());
            EXPECT_FALSE(collider->IsTrigger());
            pieces.push_back({child->Name(), child->GetTransform().LocalPosition(), collider->Size()});
        }
        return pieces;
    }
};

// A box of size (10, 4, 6), offset 1 and thickness 2: side walls 5 along z and 7 along x from
// the centre, and the floor 3 below.
TEST_F(LevelBoundsTest, WallsAreBuiltAroundTheBoxWithTheOffsetGapOnTheSides) {
    LevelBounds& bounds = MakeBounds({10, 4, 6});
    // A side wall's centre lies at half the box plus the offset plus half the thickness: 3 + 1 + 1
    // = 5 along z and 5 + 1 + 1 = 7 along x. Floor and ceiling leave the offset out: 2 + 1 = 3.
    bounds.SetOffset(1);
    bounds.SetThickness(2);
    bounds.SetMakeFloor(true);
    bounds.SetMakeCeil(true);
    bounds.Generate();

    const auto pieces = Pieces(bounds.Owner());
    ASSERT_EQ(pieces.size(), 6u);
    // Compared by index, so the order of generation counts: the walls at +z, -z, -x and +x, then
    // the floor, then the ceiling. The ceiling is named "Wall" as well; the floor alone has a name
    // of its own.
    const std::vector<Piece> expected = {
        {"Wall", {0, 0, 5}, {10, 4, 2}}, {"Wall", {0, 0, -5}, {10, 4, 2}},  {"Wall", {-7, 0, 0}, {2, 4, 6}},
        {"Wall", {7, 0, 0}, {2, 4, 6}},  {"Floor", {0, -3, 0}, {10, 2, 6}}, {"Wall", {0, 3, 0}, {10, 2, 6}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pieces[i].name, expected[i].name) << i;
        EXPECT_EQ(pieces[i].at, expected[i].at) << i;
        EXPECT_EQ(pieces[i].size, expected[i].size) << i;
    }
    ASSERT_NE(bounds.Floor(), nullptr);
    // Child 4 is the fifth piece, right after the four side walls.
    EXPECT_EQ(&bounds.Floor()->Owner(), &bounds.Owner().Child(4));
}

TEST_F(LevelBoundsTest, GeneratesOnTheFirstFrameRelativeToTheCentreAndAgainOnEachCall) {
    LevelBounds& bounds = MakeBounds({4, 2, 4}, true);
    bounds.BoundsCollider()->SetCenter({0, 1, 0});
    EXPECT_TRUE(bounds.BoundsCollider()->IsTrigger()) << "the box itself blocks nothing";
    EXPECT_TRUE(bounds.Owner().Children().empty());
    Step();
    auto pieces = Pieces(bounds.Owner());
    ASSERT_EQ(pieces.size(), 4u);
    // The collider's centre gives the height 1, and half the depth of 4 gives z = 2. Offset and
    // thickness keep their defaults, which add nothing here.
    EXPECT_EQ(pieces[0].at, Vector3(0, 1, 2));
    EXPECT_EQ(bounds.Floor(), nullptr);
    bounds.Generate();
    // Generate adds and does not replace, so a second call doubles the four walls.
    EXPECT_EQ(Pieces(bounds.Owner()).size(), 8u) << "earlier walls stay";
}

TEST_F(LevelBoundsTest, TheWallsKeepABodyInside) {
    LevelBounds& bounds = MakeBounds({4, 4, 4});
    bounds.SetThickness(1);
    bounds.SetMakeFloor(true);
    bounds.Generate();
    auto& ball = CreateObject("Ball");
    auto& body = ball.AddComponent<Platform::Rigidbody>();
    ball.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    // At 8 units per second a step of 0.02 moves the ball 0.16, far less than the wall's thickness
    // of 1, so it cannot jump through. Unhindered it would cover 16 units in the 100 steps.
    body.SetVelocity({8, 0, 0});
    Step(100, 0.02f);
    const Vector3 at = ball.GetTransform().Position();
    EXPECT_LT(at.x, 2.0f);
    // The floor's top is at -2, half the box height below the centre.
    EXPECT_GT(at.y, -2.1f) << "stands on the floor";
}

TEST_F(LevelBoundsTest, BoundsIgnoreRotationAndScaleAndRandomPositionsStayInside) {
    LevelBounds& bounds = MakeBounds({10, 4, 6});
    bounds.GetTransform().SetPosition({100, 0, 0});
    bounds.GetTransform().SetEulerAngles({0, 90, 0});
    bounds.BoundsCollider()->SetCenter({1, 0, 0});
    Platform::Bounds read = bounds.GetBounds();
    // Position 100 plus local centre 1. Had the quarter turn been applied, the centre would have
    // left the x axis and the sizes along x and z would have changed places.
    EXPECT_EQ(read.center, Vector3(101, 0, 0));
    EXPECT_EQ(read.Size(), Vector3(10, 4, 6));

    bounds.GetTransform().SetEulerAngles({0, 0, 0});
    bounds.SetBounds(Platform::Bounds({103, 1, 0}, {2, 2, 2}));
    // World bounds become local by subtracting the position: 103 - 100 = 3.
    EXPECT_EQ(bounds.BoundsCollider()->Center(), Vector3(3, 1, 0));
    EXPECT_EQ(bounds.BoundsCollider()->Size(), Vector3(2, 2, 2));

    for (int i = 0; i < 50; ++i) {
        const Vector3 p = bounds.RandomPosition() - Vector3(100, 0, 0); // around the position, not the centre
        // The box is 2 wide, so a point lies at most 1 from the object's position on each axis.
        // Measured from there, the collider's centre at x = 3 would be out of reach.
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
        EXPECT_LE(std::abs(p.z), 1.0f);
    }
}

TEST_F(LevelBoundsTest, WithoutABoxColliderTheBoundsAreRefused) {
    auto& bounds = CreateObject("Bare").AddUncreatedComponent<LevelBounds>();
    bounds.SetGenerateOnStart(false);
    GetEngine().CreateComponent(bounds);
    // Creating the component without a collider is allowed; the error comes when the bounds are
    // first needed.
    EXPECT_EQ(bounds.BoundsCollider(), nullptr);
    EXPECT_THROW(bounds.Generate(), std::logic_error);
    EXPECT_THROW(bounds.GetBounds(), std::logic_error);
}

} // namespace
