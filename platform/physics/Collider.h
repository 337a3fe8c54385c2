#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace Platform {

class FieldReader;
class IContactListener;
class PhysicsWorld;
class Rigidbody;
namespace detail {
struct BulletBody;
class ContactTracker;
} // namespace detail

// A collision volume on a scene object. Without an enabled Rigidbody on the same object it is
// static: it stays where its transform puts it, and a move made by code teleports it. A trigger
// reports what enters, stays in and leaves it and blocks nothing.
//
// It takes part in the physics world while it is active and enabled; when it is disabled or
// destroyed, every contact it had ends (the end reports are delivered at once).
class Collider : public Component {
public:
    // The shape's centre in the object's local space.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // The enabled Rigidbody on the same object, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // The world-space box around the collider as the physics world sees it; empty (zero size at
    // the object's position) while the collider is not in the world.
    Bounds WorldBounds() const;
    // The geometry the world builds for this collider.
    virtual ColliderShape Shape() const = 0;

    // Scene data: "center", "isTrigger", then the shape's own fields (see the subclasses).
    void ReadFields(FieldReader& fields);

    void OnEnable() override;
    void OnDisable() override;
    void OnOwnerChanged() override;

protected:
    // Subclasses call this after changing their geometry, so the world rebuilds the shape.
    void ShapeChanged();
    // Reads the fields of the shape; values its setters would refuse or bend fail the file.
    virtual void ReadShapeFields(FieldReader& fields) = 0;

private:
    friend class PhysicsWorld;
    friend class detail::ContactTracker;

    Vector3 center_{0.0f};
    bool trigger_ = false;
    // Set while registered; the world outlives every component (the engine ends scenes first).
    PhysicsWorld* world_ = nullptr;
    detail::BulletBody* body_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;
    // The listeners among the owner's components, found again when its component list changes.
    struct Listener {
        Component* component;
        IContactListener* listener;
    };
    std::vector<Listener> listeners_;
    std::uint64_t listenersVersion_ = ~0ull;
};

} // namespace Platform
