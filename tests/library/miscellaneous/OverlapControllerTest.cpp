/*
 * Checks two probe components that list the colliders within a box or a sphere placed by their
 * object. Small balls are set out, the probe's transform or settings are changed, and Check must
 * return exactly the expected balls. The box turns with its object but ignores scale; the sphere's
 * centre follows the scale while its radius does not.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "library/miscellaneous/OverlapBoxController.h"
#include "library/miscellaneous/OverlapSphereController.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using Platform::Vector3;
using Vornkit::Assembly::Miscellaneous::Controller::OverlapBoxController;
using Vornkit::Assembly::Miscellaneous::Controller::OverlapSphereController;

class OverlapControllerTest : public TestSupport::EngineFixture {
protected:
    Platform::SphereCollider& SmallBall(const std::string& name, const Vector3& at, int layer = 0) {
        auto& object = CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(at);
        auto& ball = object.AddComponent<Platform::SphereCollider>();
        // The ball is nearly a point, so distances can be judged by its centre: at x = 1.3 it
        // spans 1.25 to 1.35, clear of the unturned box's face at 1.
        ball.SetRadius(0.05f);
        return ball;
    }
};

// A small collider 1.3 units along x: outside the unturned box of half extents 1, inside once the
// object turns 45 degrees about the vertical axis (the box then reaches about 1.41 that way).
TEST_F(OverlapControllerTest, BoxFollowsTheObjectsRotationButNotItsScale) {
    Platform::SphereCollider& ball = SmallBall("Ball", {1.3f, 0, 0});
    auto& probe = CreateObject("Probe").AddComponent<OverlapBoxController>();
    probe.SetHalfExtents({1, 1, 1});
    probe.SetLayerMask(Platform::PhysicsLayers::kAllLayers);
    EXPECT_TRUE(probe.Check().empty());

    probe.GetTransform().SetEulerAngles({0, 45, 0});
    EXPECT_THAT(probe.Check(), testing::ElementsAre(&ball));

    probe.GetTransform().SetEulerAngles({0, 0, 0});
    // If scale counted, the box would reach 3 units and take in the ball at 1.3.
    probe.GetTransform().SetLocalScale({3, 3, 3});
    EXPECT_TRUE(probe.Check().empty()) << "scale leaves the box alone";
}

TEST_F(OverlapControllerTest, SphereCentreIsTheOffsetInTheObjectsSpaceWithAnUnscaledRadius) {
    Platform::SphereCollider& far = SmallBall("Far", {4, 0, 0});
    Platform::SphereCollider& near = SmallBall("Near", {2, 0, 0});
    auto& probe = CreateObject("Probe").AddComponent<OverlapSphereController>();
    // With radius 0.5 the sphere spans x from 1.5 to 2.5 and holds only the ball at 2. Once the
    // scale doubles the offset to 4, it spans 3.5 to 4.5 and holds only the other.
    probe.SetOffset({2, 0, 0});
    probe.SetRadius(0.5f);
    probe.SetLayerMask(Platform::PhysicsLayers::kAllLayers);
    EXPECT_THAT(probe.Check(), testing::ElementsAre(&near));

    probe.GetTransform().SetLocalScale({2, 2, 2}); // centre at twice the offset, same radius
    EXPECT_THAT(probe.Check(), testing::ElementsAre(&far));
}

TEST_F(OverlapControllerTest, LayerMaskLimitsBothQueriesAndAnEmptyOneFindsNothing) {
    Platform::PhysicsWorld::Of(GetEngine()).Layers().SetLayerName(8, "Table");
    SmallBall("Default", {0, 0, 0});
    Platform::SphereCollider& table = SmallBall("Table", {0.2f, 0, 0}, 8);
    auto& object = CreateObject("Probe");
    auto& box = object.AddComponent<OverlapBoxController>();
    auto& sphere = object.AddComponent<OverlapSphereController>();
    EXPECT_TRUE(box.Check().empty()) << "the mask starts empty";
    EXPECT_TRUE(sphere.Check().empty());

    // The mask has one bit for each layer: 1u << 8 admits layer 8 alone, so the ball on layer 0 is
    // left out of both results.
    box.SetLayerMask(1u << 8);
    sphere.SetLayerMask(1u << 8);
    EXPECT_THAT(box.Check(), testing::ElementsAre(&table));
    EXPECT_THAT(sphere.Check(), testing::ElementsAre(&table));
}

} // namespace
