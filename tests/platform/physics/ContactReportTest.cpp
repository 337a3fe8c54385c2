/*
 * Checks which contact and trigger reports reach listeners as bodies touch, part, sleep, change
 * layer or disappear. Most tests place boxes, attach journals that write each report as text,
 * advance the world by fixed steps and compare the journal with the expected sequence. Some
 * reports come from a step; others come at once, from the call that disables or destroys a
 * collider, and there the tests check without stepping. Small listeners defined inside the tests
 * look at the report's contents or change the scene while it is being delivered.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace {

using Platform::Rigidbody;
using Platform::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;
using TestSupport::ContactJournal;

class ContactReportTest : public TestSupport::PhysicsFixture {
protected:
    // A static trigger box "Zone" at the origin whose reports go to `journal`.
    void Zone(std::vector<std::string>& journal) {
        Platform::SceneObject& zone = StaticBox("Zone", {0, 0, 0}, {4, 1, 4});
        zone.GetComponent<Platform::BoxCollider>()->SetTrigger(true);
        zone.AddComponent<ContactJournal>(journal);
    }

    // Shared by the helper below and the tests; entries pile up over a whole test, so later checks
    // repeat the earlier ones.
    std::vector<std::string> boxJournal;
    std::vector<std::string> tableJournal;

    // A table and a box resting on it, each with a journal.
    Rigidbody& BoxOnTable() {
        // The table's top is at 0.5 and the box is 0.2 high, so a centre at 0.6 starts it exactly
        // at rest height. The table is on layer 8 and the box on the default layer 0.
        StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8).AddComponent<ContactJournal>(tableJournal);
        Rigidbody& box = DynamicBox("Box", {0, 0.6f, 0}, {0.5f, 0.2f, 0.5f});
        box.Owner().AddComponent<ContactJournal>(boxJournal);
        return box;
    }
};

TEST_F(ContactReportTest, AContactThatBeginsAndEndsReportsBeginThenEndOnceEach) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8).AddComponent<ContactJournal>(tableJournal);
    // The underside starts at 0.7, 0.2 above the table, so the contact begins by falling and not
    // by placement.
    Rigidbody& box = DynamicBox("Box", {0, 0.8f, 0}, {0.5f, 0.2f, 0.5f});
    box.Owner().AddComponent<ContactJournal>(boxJournal);
    Steps(50); // falls, lands, rests
    box.SetVelocity({0, 4, 0});
    Steps(20); // jumps off and stays in the air for a while

    EXPECT_THAT(boxJournal, ElementsAre("begin:Table", "end:Table"));
    EXPECT_THAT(tableJournal, ElementsAre("begin:Box", "end:Box"));
}

TEST_F(ContactReportTest, StayComesEveryStepWhileTouchingAlsoWhenAsleep) {
    Rigidbody& box = BoxOnTable();
    // Stays are off by default, which keeps the other tests' journals down to begins and ends.
    box.Owner().GetComponent<ContactJournal>()->withStays = true;
    Steps(200);
    ASSERT_TRUE(box.IsSleeping());
    ASSERT_FALSE(boxJournal.empty());
    EXPECT_EQ(boxJournal.front(), "begin:Table");
    // The first of the 200 steps reports the begin, and each of the other 199 a stay, including
    // those after the box fell asleep.
    EXPECT_EQ(std::count(boxJournal.begin(), boxJournal.end(), "stay:Table"), 199);
}

TEST_F(ContactReportTest, TheRecordNamesTheOtherSideWithPointsAndRelativeVelocity) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8);
    Rigidbody& box = DynamicBox("Box", {0, 1.5f, 0}, {0.5f, 0.2f, 0.5f});
    struct Probe : Platform::Component, Platform::IContactListener {
        void OnContactBegin(const Platform::Collision& c) override {
            other = c.OtherObject().Name();
            otherHasBody = c.OtherRigidbody() != nullptr;
            points = c.Contacts().size();
            // front() on an empty list is undefined, so a report without points falls back to a
            // zero normal, which fails the check below.
            normal = c.Contacts().empty() ? Vector3(0) : c.Contacts().front().normal;
            relative = c.RelativeVelocity();
        }
        std::string other;
        // Starts as true, so the expected false can only come from a report.
        bool otherHasBody = true;
        std::size_t points = 0;
        Vector3 normal{0};
        Vector3 relative{0};
    };
    Probe& probe = box.Owner().AddComponent<Probe>();
    Steps(50);

    EXPECT_EQ(probe.other, "Table");
    EXPECT_FALSE(probe.otherHasBody);
    EXPECT_GE(probe.points, 1u);
    EXPECT_NEAR(probe.normal.y, 1.0f, 1e-3f) << "from the table towards the box";
    // The centre drops 0.9, from 1.5 to 0.6. With gravity near 9.8 that gives about 4.2 at impact,
    // so -3 leaves a margin. The report must carry the speed from before the collision was
    // resolved.
    EXPECT_LT(probe.relative.y, -3.0f) << "the box was falling onto the table";
}

TEST_F(ContactReportTest, LayersThatDoNotCollideNeverReportAndPassThrough) {
    // Set before the first step, so the pair never gets to touch. The ghost is on layer 10 and the
    // table on layer 8.
    World().Layers().SetLayersCollide(10, 8, false);
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8).AddComponent<ContactJournal>(tableJournal);
    Rigidbody& box = DynamicBox("Ghost", {0, 0.8f, 0}, {0.5f, 0.2f, 0.5f}, 10);
    box.Owner().AddComponent<ContactJournal>(boxJournal);
    Steps(50);

    EXPECT_THAT(boxJournal, IsEmpty());
    EXPECT_THAT(tableJournal, IsEmpty());
    EXPECT_LT(box.GetTransform().Position().y, -1.0f);
}

TEST_F(ContactReportTest, ChangesOfTheMatrixOrOfTheObjectsLayerEndTheContact) {
    Rigidbody& box = BoxOnTable();
    Steps(10);
    // Switches the pair off while the box rests on the table; the next steps must report the end
    // and let it fall.
    World().Layers().SetLayersCollide(0, 8, false);
    Steps(10);
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table", "end:Table"));
    EXPECT_LT(box.GetTransform().Position().y, 0.5f) << "falls through the table";

    World().Layers().SetLayersCollide(0, 8, true);
    // Puts the box back at rest height and clears its falling speed, so that a second contact can
    // begin.
    box.GetTransform().SetPosition({0, 0.6f, 0});
    box.SetVelocity({0, 0, 0});
    Steps(10);
    // This time the box changes layer and the new pair is switched off, both before the next step,
    // so one end is expected.
    box.Owner().SetLayer(10);
    World().Layers().SetLayersCollide(10, 8, false);
    Steps(10);
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table", "end:Table", "begin:Table", "end:Table"));
}

TEST_F(ContactReportTest, ADisabledOrDestroyedColliderEndsItsContactsAtOnce) {
    Rigidbody& box = BoxOnTable();
    Steps(10);
    box.Owner().GetComponent<Platform::BoxCollider>()->SetEnabled(false);
    // No step has run since the collider was disabled: both sides must have had their end within
    // the call itself.
    EXPECT_THAT(tableJournal, ElementsAre("begin:Box", "end:Box"));
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table", "end:Table"));

    box.Owner().GetComponent<Platform::BoxCollider>()->SetEnabled(true);
    box.GetTransform().SetPosition({0, 0.6f, 0});
    Steps(10);
    // Removing the table's whole object must end the contact for the surviving box, again without
    // a step.
    GetEngine().DestroyImmediate(*GetScene().Find("Table"));
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table", "end:Table", "begin:Table", "end:Table"));
    Steps(10);
    EXPECT_LT(box.GetTransform().Position().y, 0.5f);
}

TEST_F(ContactReportTest, DeactivatingTheObjectEndsItsContacts) {
    Rigidbody& box = BoxOnTable();
    Steps(10);
    box.Owner().SetActive(false);
    // Checked before any step, like disabling a collider. After reactivation, two steps are enough
    // for the contact to begin anew.
    EXPECT_THAT(tableJournal, ElementsAre("begin:Box", "end:Box"));
    box.Owner().SetActive(true);
    Steps(2);
    EXPECT_THAT(tableJournal, ElementsAre("begin:Box", "end:Box", "begin:Box"));
}

TEST_F(ContactReportTest, KinematicToggleKeepsTheContactGoing) {
    Rigidbody& box = BoxOnTable();
    // Turned kinematic before the first step, so no contact has begun yet. The single begin comes
    // from the steps after the release.
    box.SetKinematic(true);
    box.SetVelocity({0, 0, 0});
    Steps(5);
    box.SetKinematic(false);
    Steps(5);
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table")) << "kinematic against static reports nothing, then it begins";
}

// A listener that switches itself off in its first report, one that destroys the other object,
// and one more after them: each report reaches the live listeners only, and nothing dangles.
TEST_F(ContactReportTest, ListenersMayDisableThemselvesOrDestroyTheOtherSideDuringAReport) {
    struct Quitter : Platform::Component, Platform::IContactListener {
        explicit Quitter(int& count) : calls(count) {}
        void OnContactBegin(const Platform::Collision&) override {
            // Counts first, then switches itself off. Any later stay would raise the count above
            // 1.
            ++calls;
            SetEnabled(false);
        }
        void OnContactStay(const Platform::Collision&) override { ++calls; }
        int& calls; // outlives the box, which is destroyed
    };
    struct Wrecker : Platform::Component, Platform::IContactListener {
        void OnContactStay(const Platform::Collision& c) override {
            // Destroys the box from inside a report about it, while that box's own listeners may
            // still be due.
            if (++stays == 3) GetEngine().DestroyImmediate(c.OtherObject());
        }
        int stays = 0;
    };
    Rigidbody& box = BoxOnTable();
    int quitterCalls = 0;
    box.Owner().AddComponent<Quitter>(quitterCalls);
    // This listener sits on the table, which survives, so its reference stays valid. The box
    // reference does not, which is why the box is looked up by name afterwards.
    Wrecker& wrecker = GetScene().Find("Table")->AddComponent<Wrecker>();
    Steps(10);

    EXPECT_EQ(quitterCalls, 1);
    // Step 1 gives the begin and steps 2 to 4 the three stays; the box is then gone, and the
    // remaining six steps add nothing.
    EXPECT_EQ(wrecker.stays, 3);
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table")) << "its own object is gone: no end for it";
    EXPECT_EQ(GetScene().Find("Box"), nullptr);
    EXPECT_EQ(World().BodyCount(), 1u);
}

// The roll's life: carried kinematic and without collisions, flown by code to the table, then
// released to slide with a drag that rises as it slows, until it rests; only then the reports.
TEST_F(ContactReportTest, ACarriedThenFlownBodySlidesAndReportsTheTableOnlyOnceReleased) {
    StaticBox("Table", {0, 0, 10}, {6, 1, 20}, 8);
    Platform::SceneObject& hand = CreateObject("Hand");
    hand.GetTransform().SetPosition({0, 1.5f, -2});
    Rigidbody& roll = DynamicBox("Roll", {0, 0, 0}, {0.3f, 0.2f, 0.3f});
    roll.Owner().SetParent(&hand, false);
    roll.Owner().AddComponent<ContactJournal>(boxJournal);
    // Both switches are set before the first step, so the roll neither falls out of the hand nor
    // touches anything while carried.
    roll.SetDetectCollisions(false);
    roll.SetKinematic(true);
    Steps(10);
    EXPECT_EQ(roll.GetTransform().Position(), Vector3(0, 1.5f, -2)) << "rides in the hand";

    roll.Owner().SetParent(nullptr);
    for (int frame = 0; frame < 20; ++frame) { // the scripted flight, down onto the table's start
        // Runs from 0.05 to 1. Halfway, at t = 0.5, the roll is at y 1.05 and z -0.5; at t = 1 it
        // is at y 0.6 and z 1, which is rest height just past the table's edge at z 0.
        const float t = static_cast<float>(frame + 1) / 20.0f;
        roll.GetTransform().SetPosition({0, 1.5f + (0.6f - 1.5f) * t, -2.0f + 3.0f * t});
        Steps(1);
    }
    EXPECT_THAT(boxJournal, IsEmpty()) << "no collisions while carried";

    // Collisions, dynamics and speed are all restored before the next step, so the first simulated
    // step already sees a sliding body on the table.
    roll.SetDetectCollisions(true);
    roll.SetKinematic(false);
    roll.SetVelocity({0, 0, 4});
    roll.SetDrag(0.2f);
    for (int frame = 0; frame < 400; ++frame) {
        const float speed = glm::length(roll.Velocity());
        // Light drag lets it slide, and strong drag below speed 1 brings it to rest instead of
        // creeping on.
        roll.SetDrag(speed < 1.0f ? 3.0f : 0.2f);
        Steps(1);
    }
    // A single begin without an end also shows that the roll did not hop or slide off the table.
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table"));
    EXPECT_LT(glm::length(roll.Velocity()), 0.01f);
    EXPECT_GT(roll.GetTransform().Position().z, 2.0f);
}

TEST_F(ContactReportTest, EachColliderOfOneBodyReportsItsOwnContacts) {
    StaticBox("Table", {0, 0, 0}, {10, 1, 10}, 8);
    Rigidbody& body = DynamicBox("Pair", {0, 0.8f, 0}, {0.4f, 0.2f, 0.4f});
    auto& second = body.Owner().AddComponent<Platform::BoxCollider>();
    second.SetSize({0.4f, 0.2f, 0.4f});
    // The first box spans x -0.2 to 0.2 and the second 0.8 to 1.2, so they are apart and each
    // needs its own contact with the table.
    second.SetCenter({1, 0, 0});
    struct Selves : Platform::Component, Platform::IContactListener {
        void OnContactBegin(const Platform::Collision& c) override { selves.push_back(&c.Self()); }
        std::vector<const Platform::Collider*> selves;
    };
    auto& probe = body.Owner().AddComponent<Selves>();
    Steps(50);
    ASSERT_EQ(probe.selves.size(), 2u);
    EXPECT_NE(probe.selves[0], probe.selves[1]);
    // Pairs are counted per collider, not per body: one body on one table makes two.
    EXPECT_EQ(World().TouchingPairCount(), 2u);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.6f, 0.02f) << "both boxes carry it";
}

TEST_F(ContactReportTest, ListenersAddedOrRemovedLaterAreFoundAgain) {
    Rigidbody& box = BoxOnTable();
    Steps(5);
    // This journal joins while the contact is already going, so it gets no begin for it, only the
    // end.
    std::vector<std::string> late;
    ContactJournal& added = box.Owner().AddComponent<ContactJournal>(late);
    // With two journals on the object, GetComponent returns the one added first; once it is
    // destroyed, the lookup at the end finds the other.
    GetEngine().DestroyImmediate(*box.Owner().GetComponent<ContactJournal>()); // the first journal
    box.SetVelocity({0, 4, 0});
    Steps(10);
    EXPECT_THAT(boxJournal, ElementsAre("begin:Table"));
    EXPECT_THAT(late, ElementsAre("end:Table"));
    EXPECT_EQ(box.Owner().GetComponent<ContactJournal>(), &added);
}

TEST_F(ContactReportTest, TriggersReportEnterAndLeaveAndBlockNothing) {
    std::vector<std::string> zoneJournal;
    Zone(zoneJournal);
    // The box starts above the zone, whose top is at 0.5, and falls through it. Ending below -2
    // shows that the trigger did not hold it.
    Rigidbody& box = DynamicBox("Box", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    box.Owner().AddComponent<ContactJournal>(boxJournal);
    StaticBox("Wall", {3, 0, 0}, {1, 1, 1}); // static inside a static trigger: never reported
    Steps(60);

    EXPECT_THAT(zoneJournal, ElementsAre("trigger begin:Box", "trigger end:Box"));
    EXPECT_THAT(boxJournal, ElementsAre("trigger begin:Zone", "trigger end:Zone"));
    EXPECT_LT(box.GetTransform().Position().y, -2.0f);
}

TEST_F(ContactReportTest, AKinematicBodyEntersATrigger) {
    std::vector<std::string> zoneJournal;
    Zone(zoneJournal);
    Rigidbody& box = DynamicBox("Hand", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    box.SetKinematic(true);
    // These steps run with the body well outside the zone, so the begin must come from the move
    // that follows.
    Steps(2);
    box.GetTransform().SetPosition({0, 0, 0});
    Steps(2);
    // The body is placed inside by a position change, without any velocity, and stays there, so no
    // end follows.
    EXPECT_THAT(zoneJournal, ElementsAre("trigger begin:Hand"));
}

} // namespace
