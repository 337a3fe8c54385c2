/*
 * Builds small scenes with known geometry and checks what raycasts and overlap queries report
 * about them. Each test places colliders, queries through World() and identifies the results by
 * owner name, by collider address or by count. No test steps the simulation, so the queries must
 * answer from the scene as the code has just left it.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/math/Euler.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

using Platform::Collider;
using Platform::QueryTriggers;
using Platform::Ray;
using Platform::RaycastHit;
using Platform::Vector3;

class PhysicsQueryTest : public TestSupport::PhysicsFixture {
protected:
    // Sorts the names so that expectations do not depend on the order in which a query lists its
    // colliders. Duplicates are kept, so a collider reported twice makes an ElementsAre check
    // fail.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* c : colliders) names.push_back(c->Owner().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The boxes are 2 deep and centred at z 5 and 10, so their front faces are at 4 and 9. Those are
// the expected distances, and the normal points back at the ray along -z.
TEST_F(PhysicsQueryTest, RaysFindTheClosestOrAllHitsOnTheAskedLayers) {
    StaticBox("Near", {0, 0, 5}, {2, 2, 2});
    StaticBox("Far", {0, 0, 10}, {2, 2, 2}, 8);
    const Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The mask leaves out the layer of "Near", so the ray passes through it to the box on layer 8.
    ASSERT_TRUE(World().Raycast(ray, hit, 100.0f, World().Layers().GetMask({"Table"})));
    EXPECT_EQ(hit.collider->Owner().Name(), "Far");
    EXPECT_FALSE(World().Raycast(ray, hit, 3.5f)) << "short of the first box";

    std::vector<RaycastHit> hits;
    EXPECT_EQ(World().RaycastAll(ray, hits), 2u);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->Owner().Name(), "Near");
    EXPECT_EQ(hits[1].collider->Owner().Name(), "Far");
    EXPECT_NEAR(hits[1].distance, 9.0f, 1e-3f);
}

// The trigger box stands in front of the wall: a default raycast stops at it, and one with
// QueryTriggers::Ignore goes on to the wall. A zero direction or a zero length gives no hit and
// does not throw.
TEST_F(PhysicsQueryTest, RaysSkipTriggersWhenAskedAndHitNothingWithoutDirection) {
    StaticBox("Zone", {0, 0, 5}, {2, 2, 2}).GetComponent<Platform::BoxCollider>()->SetTrigger(true);
    StaticBox("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Zone");
    ASSERT_TRUE(World().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f, Platform::PhysicsLayers::kAllLayers,
                                QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->Owner().Name(), "Wall");
    EXPECT_FALSE(World().Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit));
    EXPECT_FALSE(World().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 0.0f));
}

// The sphere's centre is offset by 3 from the body at (0, 0, 5), so the ray at height 3 meets it
// well above the box, which ends at y 0.5. Both colliders share one owner, so the hit is compared
// by address, not by name.
TEST_F(PhysicsQueryTest, RaysTellCollidersOfOneBodyApart) {
    auto& body = DynamicBox("Body", {0, 0, 5}, {1, 1, 1});
    body.SetKinematic(true);
    auto& head = body.Owner().AddComponent<Platform::SphereCollider>();
    head.SetCenter({0, 3, 0});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(Ray({0, 3, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &head);
    ASSERT_TRUE(World().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, body.Owner().GetComponent<Platform::BoxCollider>());
}

// A small collider 1.3 units along x from the centre of a box with half extents 1: outside while
// the box is straight, inside once it is turned 45 degrees about the vertical axis.
TEST_F(PhysicsQueryTest, OverlapBoxHonoursTheRotation) {
    Platform::SceneObject& probe = CreateObject("Probe");
    probe.GetTransform().SetPosition({1.3f, 0, 0});
    probe.AddComponent<Platform::SphereCollider>().SetRadius(0.05f);

    struct Case {
        float turn;
        bool inside;
    };
    // The sphere covers x 1.25 to 1.35. A straight box ends at 1, but at 45 degrees its corner
    // reaches the square root of 2, about 1.41. At 90 degrees the square covers the same area as
    // at 0.
    for (const Case& c : {Case{0.0f, false}, Case{45.0f, true}, Case{90.0f, false}}) {
        std::vector<Collider*> found;
        World().OverlapBox({0, 0, 0}, {1, 1, 1}, Platform::Euler::ToQuaternion({0, c.turn, 0}), found);
        EXPECT_EQ(found.size(), c.inside ? 1u : 0u) << "turned " << c.turn;
    }
}

TEST_F(PhysicsQueryTest, OverlapsListEachColliderOnceOnTheAskedLayers) {
    StaticBox("A", {0, 0, 0}, {1, 1, 1});
    StaticBox("B", {0.8f, 0, 0}, {1, 1, 1}, 8);
    StaticBox("NearMiss", {1.52f, 0, 0}, {1, 1, 1}); // 0.02 short of the sphere: Bullet reports it, we don't
    Platform::SceneObject& capsule = CreateObject("Capsule");
    capsule.GetTransform().SetPosition({0, 0, 1.2f});
    capsule.AddComponent<Platform::CapsuleCollider>();

    std::vector<Collider*> found;
    World().OverlapSphere({0, 0, 0}, 1.0f, found);
    EXPECT_THAT(Names(found), testing::ElementsAre("A", "B", "Capsule"));

    found.clear();
    World().OverlapSphere({0, 0, 0}, 1.0f, found, World().Layers().GetMask({"Table"}));
    EXPECT_THAT(Names(found), testing::ElementsAre("B"));

    // Clearing first keeps each result separate from the one before. A mask of 0 selects no layer,
    // so even the box at the origin is not found.
    found.clear();
    EXPECT_EQ(World().OverlapBox({0, 0, 0}, {1, 1, 1}, Platform::Quaternion(1, 0, 0, 0), found, 0u), 0u);
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 1.0f, found, 0u), 0u);
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedByCodeAtOnce) {
    Platform::SceneObject& box = StaticBox("Box", {0, 0, 0}, {1, 1, 1});
    std::vector<Collider*> found;
    box.GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 0.5f, found), 0u);
    EXPECT_EQ(World().OverlapSphere({10, 0, 0}, 0.5f, found), 1u);

    // Scaled to 4 wide around x 10, the box covers 8 to 12 and contains the sphere at 11.8. At its
    // old width it ended at 10.5, so a query using the earlier shape would find nothing.
    box.GetTransform().SetLocalScale({4, 1, 1}); // a new shape: 4 wide
    found.clear();
    EXPECT_EQ(World().OverlapSphere({11.8f, 0, 0}, 0.1f, found), 1u);
}

} // namespace
