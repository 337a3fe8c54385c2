/*
 * Keeps at most one collision handler attached to a relay.
 */
#include "_Game/Scripts/Roll/CollisionSubscription.h"

namespace Tossmark {

void CollisionSubscription::Subscribe(Relay& relay, Handler handler) {
    Reset();
    relay_ = Platform::Ref<Relay>(relay);
    token_ = relay.Collision().Subscribe(std::move(handler));
}

void CollisionSubscription::Reset() {
    if (Relay* relay = relay_.Get(); relay != nullptr && token_) relay->Collision().Unsubscribe(token_);
    // Clearing both members makes a second Reset, such as the destructor's, do nothing.
    relay_ = nullptr;
    token_ = {};
}

} // namespace Tossmark
