#pragma once

#include "library/relays/ColliderRelay.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace Tossmark {

// One handler on a collider relay's Collision event, removed again by Reset or on destruction
// (nothing to remove once the relay is gone). What the roll and its states subscribe when they
// begin, they drop this way when they stop.
class CollisionSubscription {
public:
    using Relay = Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay;
    using Handler = Relay::CollisionDelegate::Handler;

    CollisionSubscription() = default;
    ~CollisionSubscription() { Reset(); }
    CollisionSubscription(const CollisionSubscription&) = delete;
    CollisionSubscription& operator=(const CollisionSubscription&) = delete;

    // Subscribes `handler` to `relay`'s collisions, after dropping any earlier subscription.
    void Subscribe(Relay& relay, Handler handler);
    void Reset();

private:
    Platform::Ref<Relay> relay_;
    Platform::EventToken token_;
};

} // namespace Tossmark
