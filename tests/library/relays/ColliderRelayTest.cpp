/*
 * Drops a small body onto a table and records what its relay reports: contacts with the table as a
 * solid collider, or overlaps with it as a trigger. The begin and the end of a contact arrive
 * through one event with an enter flag, while stays have an event of their own. Fixed steps of
 * 0.02 s drive the physics, and handlers write to a journal whose order is then compared. Two
 * tests change the subscriptions from inside a handler, to fix what happens to a report already
 * under way.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "library/relays/ColliderRelay.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using Platform::Vector3;
using testing::ElementsAre;
using Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay;

class ColliderRelayTest : public TestSupport::EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    ColliderRelayTest() {
        Platform::PhysicsWorld::Of(GetEngine()).Layers().SetLayerName(8, "Table");
        auto& table = CreateObject("Table");
        table.SetLayer(8);
        table.AddComponent<Platform::BoxCollider>().SetSize({10, 1, 10});
        auto& roll = CreateObject("Roll");
        // The table's top is at 0.5 and the roll is 0.2 high, so it starts with a gap of 0.2 and
        // has to fall before the first contact.
        roll.GetTransform().SetPosition({0, 0.8f, 0});
        body = &roll.AddComponent<Platform::Rigidbody>();
        roll.AddComponent<Platform::BoxCollider>().SetSize({0.5f, 0.2f, 0.5f});
        relay = &roll.AddComponent<ColliderRelay>();
    }

    // Lands on the table, rests, then jumps off.
    void LandAndLeave() {
        // One second is enough to land and rest. The 0.4 s after the jump end before a second
        // landing, so one call gives one enter and one exit.
        Step(50, kStep);
        body->SetVelocity({0, 4, 0});
        Step(20, kStep);
    }

    // Both point to components owned by the scene objects, so they are valid only while the roll
    // exists.
    Platform::Rigidbody* body = nullptr;
    ColliderRelay* relay = nullptr;
    std::vector<std::string> journal;
};

// A subscriber held elsewhere, by (object, member function).
struct RollWatcher {
    void OnCollision(const Platform::Collision& collision, bool enter) {
        seen.push_back((enter ? "enter:" : "exit:") + collision.OtherObject().Name() + ":" +
                       std::to_string(collision.OtherObject().Layer()));
    }
    std::vector<std::string> seen;
};

TEST_F(ColliderRelayTest, ABeginAndAnEndRaiseCollisionTwiceEnterFirst) {
    RollWatcher watcher;
    relay->Collision().Subscribe(&watcher, &RollWatcher::OnCollision);
    int stays = 0;
    relay->CollisionStay().Subscribe([&](const Platform::Collision&) { ++stays; });
    LandAndLeave();
    EXPECT_THAT(watcher.seen, ElementsAre("enter:Table:8", "exit:Table:8"));
    // The roll lies on the table for most of the 50 landing steps.
    EXPECT_GT(stays, 30);

    relay->Collision().Unsubscribe(&watcher, &RollWatcher::OnCollision);
    body->GetTransform().SetPosition({0, 0.8f, 0});
    LandAndLeave();
    EXPECT_EQ(watcher.seen.size(), 2u) << "unsubscribed by the same object and method";
}

TEST_F(ColliderRelayTest, AHandlerThatUnsubscribesDuringAReportMissesOnlyLaterReports) {
    Platform::EventToken first;
    first = relay->Collision().Subscribe([&](const Platform::Collision&, bool enter) {
        journal.push_back(std::string("first ") + (enter ? "enter" : "exit"));
        // The token is captured by reference because it gets its value only when Subscribe
        // returns, which is before the handler first runs. Removing itself here must not make the
        // report skip the second handler.
        relay->Collision().Unsubscribe(first);
    });
    relay->Collision().Subscribe([&](const Platform::Collision&, bool enter) {
        journal.push_back(std::string("second ") + (enter ? "enter" : "exit"));
    });
    LandAndLeave();
    EXPECT_THAT(journal, ElementsAre("first enter", "second enter", "second exit"));
}

TEST_F(ColliderRelayTest, AHandlerUnsubscribedByAnotherStillReceivesTheReportInProgress) {
    Platform::EventToken second;
    relay->Collision().Subscribe([&](const Platform::Collision&, bool enter) {
        journal.push_back(std::string("first ") + (enter ? "enter" : "exit"));
        if (enter) relay->Collision().Unsubscribe(second);
    });
    second = relay->Collision().Subscribe([&](const Platform::Collision&, bool enter) {
        journal.push_back(std::string("second ") + (enter ? "enter" : "exit"));
    });
    int stays = 0;
    Platform::EventToken laterStay;
    relay->CollisionStay().Subscribe([&](const Platform::Collision&) {
        // Clearing the token limits the removal to the first stay report. The later handler still
        // gets that one, hence a count of 1.
        if (laterStay) relay->CollisionStay().Unsubscribe(laterStay);
        laterStay = {};
    });
    laterStay = relay->CollisionStay().Subscribe([&](const Platform::Collision&) { ++stays; });
    LandAndLeave();
    EXPECT_THAT(journal, ElementsAre("first enter", "second enter", "first exit"));
    EXPECT_EQ(stays, 1) << "the stay report in progress only";
}

TEST_F(ColliderRelayTest, TriggersRaiseTriggerWithEnterAndExitAndStayInBetween) {
    GetScene().Find("Table")->GetComponent<Platform::BoxCollider>()->SetTrigger(true);
    relay->Trigger().Subscribe([&](Platform::Collider& other, bool enter) {
        journal.push_back((enter ? "enter:" : "exit:") + other.Owner().Name());
    });
    int stays = 0;
    relay->TriggerStay().Subscribe([&](Platform::Collider&) { ++stays; });
    // A trigger gives no support. The roll leaves it once its centre is below -0.6, a drop of 1.4
    // that fits into these 1.2 s.
    Step(60, kStep); // falls through the trigger
    EXPECT_THAT(journal, ElementsAre("enter:Table", "exit:Table"));
    EXPECT_GT(stays, 0);
}

} // namespace
