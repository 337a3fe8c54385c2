#pragma once
// Internal to platform/physics: which colliders are in the world and which pairs of them touch.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/physics/ContactPoint.h"

class btDispatcher;

namespace Platform {
class Collider;
class Component;
class IContactListener;
} // namespace Platform

namespace Platform::detail {

// Keeps the registry of the world's colliders (a slot and a never-reused serial each) and the
// touching pairs of the last step. After each step it reads Bullet's manifolds, compares the pairs
// with the previous step's and delivers begin, stay and end reports to the listeners on both
// colliders' objects. Several manifolds of one pair count as one contact.
//
// Steady state allocates nothing: every list is kept and reused.
class ContactTracker {
public:
    // A point counts as touching up to this separation (resting bodies hover around zero).
    static constexpr float kTouchDistance = 0.01f;

    void Admit(Collider& collider);
    // Forgets the collider and delivers the end of each of its contacts. The collider may be
    // destroyed by a listener during this call: callers must not touch it afterwards.
    void Release(Collider& collider);

    // Reads the manifolds of the step that just ran and delivers the reports.
    void Update(btDispatcher& dispatcher);

    std::size_t TouchingPairCount() const { return previous_.size(); }

private:
    enum class Phase : std::uint8_t { Begin, Stay, End };

    struct RawPoint {
        Vector3 onA{0.0f};
        Vector3 onB{0.0f};
        Vector3 normalOnB{0.0f}; // from B towards A
        float distance = 0.0f;
    };
    // One manifold of a pair, before pairs are merged.
    struct RawContact {
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        const void* manifold = nullptr;
        bool swapped = false;
    };
    // A touching pair; `a` has the lower serial.
    struct Pair {
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint32_t slotA = 0;
        std::uint32_t slotB = 0;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
        Vector3 velocityA{0.0f};
        Vector3 velocityB{0.0f};
        bool trigger = false;
    };
    struct Report {
        Phase phase;
        Pair pair;
    };

    bool IsAdmitted(const Collider* collider, std::uint32_t slot, std::uint32_t serial) const;
    void CollectManifolds(btDispatcher& dispatcher);
    void MergePairs();
    void Diff();
    void DeliverStep();
    template <typename StillValid>
    void DeliverToSide(Phase phase, const Pair& pair, bool sideA, StillValid stillValid);
    std::span<const ContactPoint> PointsFor(const Pair& pair, bool sideA);

    std::vector<Collider*> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t lastSerial_ = 0;

    std::vector<RawContact> raw_;
    std::vector<RawPoint> points_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Report> reports_;
    std::vector<ContactPoint> scratch_;
    // Listeners being called; nested deliveries append past the outer ones and shrink back.
    struct Called {
        Ref<Component> component;
        IContactListener* listener;
    };
    std::vector<Called> listeners_;
};

} // namespace Platform::detail
