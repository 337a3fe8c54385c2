#pragma once

namespace Platform {

class Collider;
class Collision;

// Implemented by components that want the contact and trigger reports of the colliders on their
// own scene object. The physics world finds them there (only enabled components on active objects
// are told). Per pair of colliders: one begin, a stay in every physics step while they touch, one
// end. The arguments are valid only during the call.
class IContactListener {
public:
    virtual ~IContactListener() = default;

    virtual void OnContactBegin(const Collision& /*collision*/) {}
    virtual void OnContactStay(const Collision& /*collision*/) {}
    virtual void OnContactEnd(const Collision& /*collision*/) {}
    // `other` is the collider that entered, stays in or left the trigger (or the trigger itself,
    // when this object's collider is the one inside it).
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}
};

} // namespace Platform
