/*
 * Builds scenes from JSON text and checks that the physics components read from it carry the right
 * field values, behave as physics objects, and reject bad values with a usable message. The
 * fixture first registers component types and applies layer settings; each test then writes a
 * scene file, loads it by name and finds its objects. Contact and trigger reports are gathered by
 * a listener component that the scene data itself places beside the colliders. The parameterised
 * part feeds in one broken component list per case, and also checks that a failed load leaves no
 * body in the physics world.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/IContactListener.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace Platform;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Notes the reports of its object's colliders as "<kind>:<other object>" (stays left out).
class ContactNotes : public Component, public IContactListener {
public:
    void OnContactBegin(const Collision& c) override { notes.push_back("begin:" + c.OtherObject().Name()); }
    void OnContactEnd(const Collision& c) override { notes.push_back("end:" + c.OtherObject().Name()); }
    void OnTriggerBegin(Collider& other) override { notes.push_back("trigger begin:" + other.Owner().Name()); }
    void OnTriggerEnd(Collider& other) override { notes.push_back("trigger end:" + other.Owner().Name()); }
    std::vector<std::string> notes;
};

// Prepares an engine on a temporary data folder, so the settings and scene files a test writes are
// its own. Tests in the derived parameterised fixture go through the same setup.
class PhysicsComponentsTest : public TestSupport::EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsComponentsTest() : EngineFixture(DataFolder::Temporary) {
        // Scene data names components by type string, so the physics types and ContactNotes have
        // to be registered before the first Load.
        ComponentRegistry& registry = ComponentRegistry::Of(GetEngine());
        RegisterPhysicsComponents(registry);
        registry.Register<ContactNotes>("ContactNotes");
        WriteDataFile("Settings/Physics.json", R"({
            "layers": [{"layer": 8, "name": "Table"}, {"layer": 9, "name": "Ground"}, {"layer": 10, "name": "Ghost"}],
            "ignoredCollisions": [["Table", "Ghost"]],
            "gravity": [0, -9.81, 0]})");
        // Load only yields the settings record; Apply puts it into this engine's world. It has to
        // come before a scene load because the scenes refer to layers by name, such as "Table" for
        // layer 8.
        PhysicsSettings::Load(GetEngine().GetApplication(), "Settings/Physics.json")
            .Apply(PhysicsWorld::Of(GetEngine()));
        // LoadScene("Table") below uses the short scene name, and this entry is what ties it to
        // Scenes/Table.json.
        SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Table.json"});
    }

    // Takes just the JSON array of objects and wraps it into a whole scene document, so error
    // paths start at $.objects. It overwrites the same file on each call, and an exception from
    // the load passes through to the caller.
    Scene& Load(const std::string& objects) {
        WriteDataFile("Scenes/Table.json", R"({"objects": )" + objects + "}");
        return SceneManager::Of(GetEngine()).LoadScene("Table");
    }
};

// Runs the whole path from data to simulation. Roll starts with its front face at z = -2 + 0.2 =
// -1.8, clear of the zone, whose near face is at -1.2 - 0.1 = -1.3, so the trigger begin must come
// from movement.
TEST_F(PhysicsComponentsTest, ABodyFromDataSlidesAcrossATriggerAndRestsOnTheTable) {
    Scene& scene = Load(R"([
      {"name": "Table", "layer": "Table", "components": [
          {"type": "BoxCollider", "fields": {"size": [2, 0.2, 6]}}, {"type": "ContactNotes"}]},
      {"name": "Roll", "position": [0, 0.2, -2], "components": [
          {"type": "Rigidbody", "fields": {"mass": 0.5, "drag": 0.5, "angularDrag": 1}},
          {"type": "BoxCollider", "fields": {"size": [0.4, 0.2, 0.4]}}]},
      {"name": "Zone", "position": [0, 0.4, -1.2], "components": [
          {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 0.6, 0.2]}}, {"type": "ContactNotes"}]},
      {"name": "Floor", "layer": "Ground", "position": [0, -3, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [20, 0.2, 20]}}]},
      {"name": "Ghost", "layer": "Ghost", "position": [0.5, 1, 2], "components": [
          {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.2, "center": [0, 0, 0]}}]}
    ])");
    auto* roll = scene.Find("Roll")->GetComponent<Rigidbody>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->Mass(), 0.5f);
    EXPECT_EQ(roll->Drag(), 0.5f);
    EXPECT_EQ(scene.Find("Table")->Layer(), 8);

    // With a drag of 0.5, drag alone would let a speed of 4 carry it 4 / 0.5 = 8 units, far beyond
    // the table's edge. Friction with the table has to do the rest.
    roll->SetVelocity({0, 0, 4});
    StepSeconds(4.0f, kStep);

    const Vector3 rest = roll->Position();
    // The zone ends at z = -1.2 + 0.1 = -1.1 and Roll reaches 0.2 behind its centre, so a centre
    // beyond -0.9 means it has left the zone completely.
    EXPECT_GT(rest.z, -0.9f) << "it slid past the zone";
    EXPECT_LT(rest.z, 3.0f) << "and stayed on the table";
    // The table's top is at 0.2 / 2 = 0.1, and half of Roll's height adds another 0.1.
    EXPECT_NEAR(rest.y, 0.2f, 0.02f) << "resting on the table's top";
    EXPECT_LT(glm::length(roll->Velocity()), 0.01f);
    EXPECT_THAT(scene.Find("Zone")->GetComponent<ContactNotes>()->notes,
                ElementsAre("trigger begin:Roll", "trigger end:Roll"));
    // ElementsAre is an exact match: there is no end report because Roll still lies on the table,
    // and no entry for Ghost because its layer ignores the table's.
    EXPECT_THAT(scene.Find("Table")->GetComponent<ContactNotes>()->notes, ElementsAre("begin:Roll"));

    const float ghost = scene.Find("Ghost")->GetTransform().Position().y;
    // The floor's top is at -3 + 0.1 = -2.9 and the sphere's radius is 0.2, which puts its centre
    // at -2.7.
    EXPECT_NEAR(ghost, -2.7f, 0.05f) << "the ghost layer ignores the table and lands on the floor";
}

// Loads without stepping, so the getters show what the data set and not what a simulation made of
// it.
TEST_F(PhysicsComponentsTest, FieldsReachEveryComponent) {
    Scene& scene = Load(R"([
      {"name": "Body", "components": [
          {"type": "Rigidbody", "fields": {"useGravity": false, "isKinematic": true, "detectCollisions": false,
                                            "angularDrag": 0}},
          {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 1.5, "direction": "Z", "center": [0, 1, 0]}}]},
      {"name": "Ball", "components": [{"type": "SphereCollider", "fields": {"radius": 2}}]}
    ])");
    const auto* body = scene.Find("Body")->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->DetectCollisions());
    EXPECT_EQ(body->AngularDrag(), 0.0f);
    const auto* capsule = scene.Find("Body")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Radius(), 0.25f);
    EXPECT_EQ(capsule->Height(), 1.5f);
    EXPECT_EQ(capsule->Direction(), CapsuleCollider::Axis::Z);
    EXPECT_EQ(capsule->Center(), Vector3(0, 1, 0));
    // The data leaves isTrigger out, so this checks the default and not a value that was read.
    EXPECT_FALSE(capsule->IsTrigger());
    EXPECT_EQ(scene.Find("Ball")->GetComponent<SphereCollider>()->Radius(), 2.0f);
}

// One broken case: the JSON array spliced in as the object's components, and a piece of text the
// error must contain.
struct BadField {
    const char* components;
    const char* message;
};

class PhysicsComponentsBadFieldTest : public PhysicsComponentsTest, public testing::WithParamInterface<BadField> {};

TEST_P(PhysicsComponentsBadFieldTest, FailsTheLoadNamingTheValue) {
    try {
        Load(std::string(R"([{"name": "Thing", "components": )") + GetParam().components + "}]");
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below sees errors from Load alone.
        FAIL() << "loaded";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.File(), "Scenes/Table.json");
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
    // Matters most for the case where a valid Rigidbody stands before a broken BoxCollider: the
    // good component must not outlive the failed load.
    EXPECT_EQ(PhysicsWorld::Of(GetEngine()).BodyCount(), 0u) << "a failed load leaves nothing in the world";
}

// The first case spells out the JSON path from the root; the others give its tail, which is enough
// for a substring match. A case with two components expects components[1], so the index has to
// point at the broken one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsComponentsBadFieldTest,
    testing::Values(
        BadField{R"([{"type": "Rigidbody", "fields": {"mass": 0}}])",
                 "$.objects[0].components[0].fields.mass: a mass is above 0"},
        BadField{R"([{"type": "Rigidbody", "fields": {"mass": "heavy"}}])", "fields.mass: expected a number"},
        BadField{R"([{"type": "Rigidbody", "fields": {"drag": -1}}])", "fields.drag: a drag is not negative"},
        BadField{R"([{"type": "Rigidbody", "fields": {"angularDrag": -0.5}}])",
                 "fields.angularDrag: a drag is not negative"},
        BadField{R"([{"type": "Rigidbody", "fields": {"kinematic": true}}])", "fields.kinematic: is not a known field"},
        BadField{R"([{"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"size": [1, -1, 1]}}])",
                 "components[1].fields.size: a size has no negative side"},
        BadField{R"([{"type": "BoxCollider", "fields": {"isTrigger": 1}}])",
                 "fields.isTrigger: expected true or false"},
        BadField{R"([{"type": "SphereCollider", "fields": {"radius": -2}}])",
                 "fields.radius: a radius is not negative"},
        BadField{R"([{"type": "CapsuleCollider", "fields": {"height": -1}}])",
                 "fields.height: a height is not negative"},
        BadField{R"([{"type": "CapsuleCollider", "fields": {"direction": "W"}}])",
                 "fields.direction: expected one of X, Y, Z"}));

} // namespace
