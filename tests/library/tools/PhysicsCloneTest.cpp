/*
 * Clones a rigid body together with its colliders and a child object, then checks the copy, first
 * by reading its settings and then by letting it fall. The original is set up in full before
 * Instantiate is called, so that the copy has something distinctive to carry over. Velocity is the
 * exception: it is set on the original, but the copy must start at rest. The final drop shows that
 * the copied box really collides, as the body settles where the box's size and centre put it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "library/tools/ObjectTools.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace Platform;
using Vornkit::Assembly::Tools::ObjectTools;

class PhysicsCloneTest : public TestSupport::EngineFixture {};

TEST_F(PhysicsCloneTest, ABodyIsClonedWithItsSettingsAndCollidersAndStartsAtRest) {
    SceneObject& table = CreateObject("Table");
    // Centred on the origin and 1 high, the table has its top at y = 0.5.
    table.AddComponent<BoxCollider>().SetSize({10, 1, 10});

    SceneObject& crate = CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 5, 0});
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.SetDrag(0.3f);
    body.SetAngularDrag(0.7f);
    body.SetDetectCollisions(true);
    body.SetUseGravity(false);
    auto& box = crate.AddComponent<BoxCollider>();
    box.SetSize({1, 0.5f, 1});
    // Puts the bottom of the box at the body's own origin, 0.25 - 0.5 / 2 = 0, so the resting
    // height of the body equals the height of the table's top.
    box.SetCenter({0, 0.25f, 0});
    // Colliders on a child are static ones that follow it: kept clear of the body's box.
    SceneObject& sensor = CreateObject("Sensor", &crate);
    sensor.GetTransform().SetLocalPosition({0, 0, 5});
    auto& sphere = sensor.AddComponent<SphereCollider>();
    sphere.SetRadius(0.75f);
    sphere.SetTrigger(true);
    auto& capsule = sensor.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.2f);
    capsule.SetHeight(1.2f);
    capsule.SetDirection(CapsuleCollider::Axis::X);
    body.SetVelocity({3, 0, 0});
    // Taken before cloning, so that the later comparison sees what the clone adds. The check asks
    // for growth, not for an exact number.
    const std::size_t bodiesBefore = PhysicsWorld::Of(GetEngine()).BodyCount();

    auto& clone = ObjectTools::Instantiate(body, {4, 2, 0});

    EXPECT_EQ(clone.Mass(), 2.0f);
    EXPECT_EQ(clone.Drag(), 0.3f);
    EXPECT_EQ(clone.AngularDrag(), 0.7f);
    EXPECT_FALSE(clone.UseGravity());
    EXPECT_FALSE(clone.IsKinematic());
    EXPECT_EQ(clone.Velocity(), Vector3(0)) << "velocities are run-time state";
    const auto* cloneBox = clone.GetComponent<BoxCollider>();
    EXPECT_EQ(cloneBox->Size(), Vector3(1, 0.5f, 1));
    EXPECT_EQ(cloneBox->Center(), Vector3(0, 0.25f, 0));
    const SceneObject* cloneSensor = clone.Owner().Find("Sensor");
    // Fatal, since the checks after it dereference the pointer.
    ASSERT_NE(cloneSensor, nullptr);
    EXPECT_EQ(cloneSensor->GetComponent<SphereCollider>()->Radius(), 0.75f);
    EXPECT_TRUE(cloneSensor->GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_EQ(cloneSensor->GetComponent<CapsuleCollider>()->Height(), 1.2f);
    EXPECT_EQ(cloneSensor->GetComponent<CapsuleCollider>()->Direction(), CapsuleCollider::Axis::X);
    EXPECT_GT(PhysicsWorld::Of(GetEngine()).BodyCount(), bodiesBefore) << "the clone takes part in the world";

    // With gravity on, the clone falls onto the table and rests there, its box's bottom on the top.
    clone.SetUseGravity(true);
    // The clone starts at y = 2 and has 1.5 units to fall; three seconds leave it time to settle.
    StepSeconds(3.0f, 0.02f);
    EXPECT_NEAR(clone.Position().y, 0.5f, 0.02f);
    // The clone was placed at x = 4; a copied velocity of 3 along x would have carried it away
    // from there.
    EXPECT_NEAR(clone.Position().x, 4.0f, 0.05f);
}

} // namespace
