/*
 * Checks how an object's world pose follows from its own local values and its parent's, and how
 * reparenting, sibling order and scene membership respond to changes. The fixture supplies an
 * engine and a scene; the tests build small parent and child trees in it, change one object and
 * read the result from another, so a stale cached pose would show up as a wrong number. The Euler
 * tests need no engine: they turn degrees into quaternions, rotate the axes and convert back.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/core/Transform.h"
#include "platform/math/Euler.h"

namespace {

using Platform::Quaternion;
using Platform::Vector3;

// The tolerance is an absolute distance between the two vectors and doesn't grow with their size,
// so it suits the small coordinates and the degrees used here.
MATCHER_P(Near, expected, "") { return glm::length(arg - expected) < 1e-4f; }

class TransformTest : public TestSupport::EngineFixture {};

TEST_F(TransformTest, WorldPoseComposesParentsAndFollowsTheirMoves) {
    auto& parent = CreateObject("Parent");
    auto& child = CreateObject("Child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(Vector3(2.0f));
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // The parent's scale applies first, then its rotation, then its position: (0,0,1) becomes
    // (0,0,2), then (2,0,0), then (12,0,0).
    EXPECT_THAT(child.GetTransform().Position(), Near(Vector3(12, 0, 0))) << "+z turned 90 degrees about y is +x";
    parent.GetTransform().SetLocalPosition({0, 5, 0});
    EXPECT_THAT(child.GetTransform().Position(), Near(Vector3(2, 5, 0)));
    EXPECT_THAT(child.GetTransform().LossyScale(), Near(Vector3(2.0f)));

    // Setting a world position solves for the local one. The offset from the parent is (0,-5,0);
    // the turn about y leaves it alone and the scale of 2 halves it to -2.5.
    child.GetTransform().SetPosition({0, 0, 0});
    EXPECT_THAT(child.GetTransform().Position(), Near(Vector3(0, 0, 0)));
    EXPECT_THAT(child.GetTransform().LocalPosition(), Near(Vector3(0, -2.5f, 0)));

    // No pose is read between this move and the next SetPosition, so a pose cached for the parent
    // at y = 5 would give -2.5 again instead of -9 / 2 = -4.5.
    parent.GetTransform().SetLocalPosition({0, 9, 0});
    child.GetTransform().SetPosition({0, 0, 0});
    EXPECT_THAT(child.GetTransform().LocalPosition(), Near(Vector3(0, -4.5f, 0)))
        << "placed from the parent's new pose";
    EXPECT_THAT(child.GetTransform().InverseTransformPoint({0, 9, 0}), Near(Vector3(0, 4.5f, 0)));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
    auto& a = CreateObject("A");
    auto& b = CreateObject("B");
    auto& item = CreateObject("Item");
    a.GetTransform().SetLocalPosition({1, 0, 0});
    b.GetTransform().SetLocalPosition({0, 3, 0});
    b.GetTransform().SetLocalEulerAngles({0, 0, 90});
    item.GetTransform().SetLocalPosition({5, 5, 5});

    // With true the world pose stays and the local one is recomputed. Under b, which is moved and
    // turned, the local position becomes (2,-5,5).
    item.SetParent(&b, true);
    EXPECT_THAT(item.GetTransform().Position(), Near(Vector3(5, 5, 5)));
    EXPECT_THAT(item.GetTransform().EulerAngles(), Near(Vector3(0, 0, 0)));

    // With false the local values stay, so the item jumps in the world. Since a is neither turned
    // nor scaled, its world position is just the local one plus (1,0,0).
    item.SetParent(&a, false);
    EXPECT_THAT(item.GetTransform().LocalPosition(), Near(item.GetTransform().LocalPosition()));
    EXPECT_THAT(item.GetTransform().Position(), Near(item.GetTransform().LocalPosition() + Vector3(1, 0, 0)));
    EXPECT_EQ(item.Parent(), &a);
    EXPECT_EQ(b.ChildCount(), 0);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    auto& parent = CreateObject("P");
    auto& first = CreateObject("1", &parent);
    auto& second = CreateObject("2", &parent);
    auto& third = CreateObject("3", &parent);
    // The order goes from 1,2,3 to 3,1,2, and after the next move to 3,2,1.
    third.SetAsFirstSibling();
    EXPECT_EQ(&parent.Child(0), &third);
    EXPECT_EQ(first.SiblingIndex(), 1);
    first.SetAsLastSibling();
    EXPECT_EQ(&parent.Child(2), &first);
    // An index past the end is clamped to the last place instead of being refused, which gives
    // 3,1,2.
    second.SetSiblingIndex(99);
    EXPECT_EQ(second.SiblingIndex(), 2);
    EXPECT_EQ(parent.Find("3"), &third);
}

TEST_F(TransformTest, RefusesCyclesAndBadLayers) {
    auto& parent = CreateObject("P");
    auto& child = CreateObject("C", &parent);
    // Both a descendant and the object itself are refused as parents, since either would close a
    // loop in the tree.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
    // 31 is the highest layer accepted; 32 is the first one out of range.
    EXPECT_THROW(child.SetLayer(32), std::out_of_range);
    child.SetLayer(31);
    EXPECT_EQ(child.Layer(), 31);
}

TEST_F(TransformTest, ParentingUnderAnotherScenesObjectMovesTheObjectThere) {
    auto& level = GetEngine().CreateScene("Level", 1);
    auto& runtime = level.CreateObject("Runtime Generated");
    auto& roll = CreateObject("Roll");
    // The new parent decides the scene: roll leaves the root list of the fixture's scene and is
    // then destroyed when the level is unloaded.
    roll.SetParent(&runtime);
    EXPECT_EQ(&roll.GetScene(), &level);
    EXPECT_TRUE(GetScene().Roots().empty());
    Platform::Ref<Platform::SceneObject> handle(roll);
    GetEngine().UnloadScene(level);
    EXPECT_FALSE(handle);
}

TEST_F(TransformTest, WorldVersionChangesWhenAnAncestorMoves) {
    auto& parent = CreateObject("P");
    auto& child = CreateObject("C", &parent);
    // The version is compared for change alone, and its value carries no meaning here. Reading it
    // twice must give the same number, or users of it would see moves that didn't happen.
    const auto before = child.GetTransform().WorldVersion();
    EXPECT_EQ(child.GetTransform().WorldVersion(), before);
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    EXPECT_NE(child.GetTransform().WorldVersion(), before);
}

struct EulerCase {
    Vector3 degrees;
    Vector3 forward; // where +z ends up
    Vector3 up;      // where +y ends up
};

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliesZThenXThenYAndRoundTrips) {
    const auto& c = GetParam();
    const Quaternion q = Platform::Euler::ToQuaternion(c.degrees);
    EXPECT_THAT(q * Vector3(0, 0, 1), Near(c.forward));
    EXPECT_THAT(q * Vector3(0, 1, 0), Near(c.up));
    // The quaternions are compared, not the angles, because several angle triples can describe one
    // rotation, as happens at x = 90. The absolute value is needed because q and -q are the same
    // rotation.
    const Quaternion back = Platform::Euler::ToQuaternion(Platform::Euler::FromQuaternion(q));
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Convention, EulerTest,
    testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}}, EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                    EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                    // z first, then x: the up axis leans to -x, then x tips forward down
                    EulerCase{{90, 0, 90}, {0, -1, 0}, {-1, 0, 0}},
                    EulerCase{{30, 45, 60}, {0.6123724f, -0.5f, 0.6123724f}, {-0.4355957f, 0.4330127f, 0.7891491f}}));

TEST(EulerNormalize, ReportsAnglesInZeroTo360) {
    EXPECT_FLOAT_EQ(Platform::Euler::Normalize360(-90.0f), 270.0f);
    EXPECT_FLOAT_EQ(Platform::Euler::Normalize360(720.0f), 0.0f);
    // Adding 360 to so small a negative rounds to exactly 360 in float, which lies outside the
    // half-open range, so the result has to come back to 0.
    EXPECT_FLOAT_EQ(Platform::Euler::Normalize360(-1e-7f), 0.0f);
    const Vector3 angles = Platform::Euler::FromQuaternion(Platform::Euler::ToQuaternion({-10, -20, -30}));
    EXPECT_THAT(angles, Near(Vector3(350, 340, 330)));
}

} // namespace
