#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/IContactListener.h"

namespace Vornkit::Assembly::Miscellaneous::Relays {

// Re-raises the contact and trigger reports of its scene object's colliders as events, so that
// objects elsewhere can subscribe and unsubscribe at will. No filtering, no state besides the
// subscriber lists; an event without subscribers is not raised. A handler may unsubscribe itself
// or others during a report; the change holds from the next report on (a handler unsubscribed by
// another still receives the report in progress, so what it captures must outlive that report).
class ColliderRelay : public Platform::Component, public Platform::IContactListener {
public:
    using TriggerDelegate = Platform::Event<Platform::Collider&, bool>;
    using TriggerStayDelegate = Platform::Event<Platform::Collider&>;
    using CollisionDelegate = Platform::Event<const Platform::Collision&, bool>;
    using CollisionStayDelegate = Platform::Event<const Platform::Collision&>;

    // (the other collider, true on enter / false on exit)
    TriggerDelegate& Trigger() { return trigger_; }
    // (the other collider), every physics step it stays inside
    TriggerStayDelegate& TriggerStay() { return triggerStay_; }
    // (the collision record, true on enter / false on exit)
    CollisionDelegate& Collision() { return collision_; }
    // (the collision record), every physics step the contact lasts
    CollisionStayDelegate& CollisionStay() { return collisionStay_; }

    void OnTriggerBegin(Platform::Collider& other) override;
    void OnTriggerStay(Platform::Collider& other) override;
    void OnTriggerEnd(Platform::Collider& other) override;
    void OnContactBegin(const Platform::Collision& collision) override;
    void OnContactStay(const Platform::Collision& collision) override;
    void OnContactEnd(const Platform::Collision& collision) override;

private:
    TriggerDelegate trigger_{Platform::EventRemoval::FromNextRaise};
    TriggerStayDelegate triggerStay_{Platform::EventRemoval::FromNextRaise};
    CollisionDelegate collision_{Platform::EventRemoval::FromNextRaise};
    CollisionStayDelegate collisionStay_{Platform::EventRemoval::FromNextRaise};
};

} // namespace Vornkit::Assembly::Miscellaneous::Relays
