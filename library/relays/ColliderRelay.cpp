/*
 * Forwards each physics callback to one of four events, passing the collider or collision on by
 * reference. Begin and end share an event and are told apart by the flag, while the stay reports
 * have events of their own, so a subscriber to enter and exit is not called on every step.
 */
#include "library/relays/ColliderRelay.h"

namespace Vornkit::Assembly::Miscellaneous::Relays {

void ColliderRelay::OnTriggerBegin(Platform::Collider& other) {
    if (trigger_.HasSubscribers()) trigger_.Raise(other, true);
}

void ColliderRelay::OnTriggerStay(Platform::Collider& other) {
    if (triggerStay_.HasSubscribers()) triggerStay_.Raise(other);
}

void ColliderRelay::OnTriggerEnd(Platform::Collider& other) {
    if (trigger_.HasSubscribers()) trigger_.Raise(other, false);
}

void ColliderRelay::OnContactBegin(const Platform::Collision& collision) {
    if (collision_.HasSubscribers()) collision_.Raise(collision, true);
}

void ColliderRelay::OnContactStay(const Platform::Collision& collision) {
    if (collisionStay_.HasSubscribers()) collisionStay_.Raise(collision);
}

void ColliderRelay::OnContactEnd(const Platform::Collision& collision) {
    if (collision_.HasSubscribers()) collision_.Raise(collision, false);
}

} // namespace Vornkit::Assembly::Miscellaneous::Relays
