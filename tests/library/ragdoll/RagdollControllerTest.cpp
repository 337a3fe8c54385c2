/*
 * Checks how a ragdoll controller picks its bones below a character and switches them between
 * animated and simulated. The hierarchy is built first, because the controller's bone list is read
 * right after it is added, without a step in between. The same bodies are then stepped in both
 * states, with an ordinary prop beside them to show that gravity is at work all along.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "library/ragdoll/RagdollController.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using Platform::Rigidbody;
using Vornkit::Assembly::Ragdoll::RagdollController;

class RagdollControllerTest : public TestSupport::EngineFixture {
protected:
    Rigidbody& Bone(const std::string& name, Platform::SceneObject& parent, float height) {
        auto& object = CreateObject(name, &parent);
        object.GetTransform().SetPosition({0, height, 0});
        auto& body = object.AddComponent<Rigidbody>();
        object.AddComponent<Platform::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        return body;
    }
};

TEST_F(RagdollControllerTest, BonesAreThePrefixedRigidbodiesAndStartAnimated) {
    auto& character = CreateObject("Character");
    Rigidbody& hips = Bone("QuickRigCharacter_Hips", character, 1.0f);
    Rigidbody& spine = Bone("QuickRigCharacter_Spine", hips.Owner(), 1.4f);
    Bone("Prop", character, 3.0f);
    // Deactivated before the controller is added, so the search itself has to reach inactive
    // objects.
    Rigidbody& hidden = Bone("QuickRigCharacter_Hidden", character, 2.0f);
    hidden.Owner().SetActive(false);
    auto& floor = CreateObject("Floor");
    floor.AddComponent<Platform::BoxCollider>().SetSize({10, 1, 10});

    auto& ragdoll = character.AddComponent<RagdollController>();
    ASSERT_EQ(ragdoll.Bones().size(), 3u);
    // The order follows the hierarchy: hips, then its child spine, then the later sibling. Prop
    // lies between them but lacks the name prefix.
    EXPECT_EQ(ragdoll.Bones()[0].rigidbody.Get(), &hips);
    EXPECT_EQ(ragdoll.Bones()[1].rigidbody.Get(), &spine);
    EXPECT_EQ(ragdoll.Bones()[2].rigidbody.Get(), &hidden) << "inactive objects are searched too";
    for (const auto& bone : ragdoll.Bones()) {
        EXPECT_TRUE(bone.rigidbody->IsKinematic());
        EXPECT_FALSE(bone.rigidbody->DetectCollisions());
    }
    Step(25, 0.02f);
    EXPECT_FLOAT_EQ(hips.GetTransform().Position().y, 1.0f) << "animated bones do not fall";
    EXPECT_LT(GetScene().Find("Character/Prop")->GetTransform().Position().y, 3.0f) << "the prop is no bone";

    ragdoll.ToggleRagdollEnabled(true);
    for (const auto& bone : ragdoll.Bones()) {
        EXPECT_FALSE(bone.rigidbody->IsKinematic());
        EXPECT_TRUE(bone.rigidbody->DetectCollisions());
    }
    Step(100, 0.02f);
    // The floor is 1 high around the origin, so its top is at 0.5; half of the 0.3 bone box on top
    // gives 0.65.
    EXPECT_NEAR(hips.GetTransform().Position().y, 0.65f, 0.05f) << "falls and lands on the floor";
}

} // namespace
