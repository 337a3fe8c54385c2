/*
 * Turns Bullet's contact manifolds into begin, stay and end calls on the listeners of both
 * touching colliders. Each step flows through reused lists: touching manifolds are collected and
 * sorted by pair key, merged into one entry per pair, compared with the previous step's pairs, and
 * only then delivered. A collider must be admitted before its contacts are read, since its serial
 * forms the key and its slot lets later checks detect that it left. Listeners may release or
 * destroy colliders while being called, so delivery works on copies and checks again before going
 * on.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/IContactListener.h"
#include "platform/physics/detail/BulletBody.h"

namespace Platform::detail {
namespace {

// The lower serial fills the upper 32 bits, so serials 3 and 7 give 0x0000000300000007;
// DeliverStep takes both serials back out of the key.
std::uint64_t PairKey(std::uint32_t low, std::uint32_t high) { return (static_cast<std::uint64_t>(low) << 32) | high; }

Vector3 VelocityOf(const btCollisionObject& object) {
    const BulletBody* body = BodyOf(&object);
    return body->kind == BodyKind::Dynamic ? body->velocityBeforeStep : Vector3(0.0f);
}

} // namespace

// Serial 0 marks a collider that is not admitted. Slots are reused but the serial moves on, so an
// old pair can't be mistaken for one of the slot's new occupant.
void ContactTracker::Admit(Collider& collider) {
    assert(collider.serial_ == 0 && "collider admitted twice");
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = &collider;
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(&collider);
    }
    collider.slot_ = slot;
    collider.serial_ = ++lastSerial_;
}

// The serial catches what the pointer can't: the same collider admitted again, or a new one at the
// same address and in the same slot.
bool ContactTracker::IsAdmitted(const Collider* collider, std::uint32_t slot, std::uint32_t serial) const {
    // Compare the pointer first: only a collider still in its slot may be read.
    return slot < slots_.size() && slots_[slot] == collider && collider->serial_ == serial;
}

void ContactTracker::Release(Collider& collider) {
    if (collider.serial_ == 0) return;
    struct Ended {
        Pair pair;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    // The pairs are copied out before any listener runs, because a nested Release may change
    // previous_. The Refs then tell whether either collider has been destroyed.
    std::vector<Ended> ended;
    for (const Pair& pair : previous_) {
        if (pair.a == &collider || pair.b == &collider)
            ended.push_back({pair, Ref<Collider>(pair.a), Ref<Collider>(pair.b)});
    }
    if (!ended.empty()) {
        // Erasing the pairs here keeps the next Diff from reporting their end a second time;
        // remove_if also preserves the key order that Diff needs.
        previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                       [&](const Pair& p) { return p.a == &collider || p.b == &collider; }),
                        previous_.end());
    }
    slots_[collider.slot_] = nullptr;
    freeSlots_.push_back(collider.slot_);
    collider.serial_ = 0;
    // Last, as a listener may destroy anything, this collider included.
    for (Ended& end : ended) {
        auto valid = [&end] { return end.a && end.b; };
        if (!valid()) continue;
        DeliverToSide(Phase::End, end.pair, true, valid);
        if (!valid()) continue;
        DeliverToSide(Phase::End, end.pair, false, valid);
    }
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    CollectManifolds(dispatcher);
    MergePairs();
    Diff();
    // Swapping before delivery lets a Release made by a listener find this step's pairs in
    // previous_ and end them. The reports hold their own copies, so that erasure doesn't disturb
    // them.
    previous_.swap(current_);
    DeliverStep();
}

void ContactTracker::CollectManifolds(btDispatcher& dispatcher) {
    raw_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        bool touching = false;
        // Bullet also keeps points of shapes that are close but still apart, so a manifold with
        // points alone doesn't prove a touch. Penetration has a negative distance and passes.
        for (int p = 0; p < points && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() <= kTouchDistance;
        if (!touching) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        Collider* a = BodyOf(manifold->getBody0())->ColliderForPart(first.m_index0);
        Collider* b = BodyOf(manifold->getBody1())->ColliderForPart(first.m_index1);
        if (a == nullptr || b == nullptr || a == b) continue;
        // Bullet may list the two bodies in either order. Ordering by serial gives the pair one
        // key across manifolds and steps, and the flag remembers that the point data must be
        // turned round.
        const bool swapped = a->serial_ > b->serial_;
        if (swapped) std::swap(a, b);
        raw_.push_back({PairKey(a->serial_, b->serial_), a, b, manifold, swapped});
    }
    // Sorting puts the manifolds of one pair side by side for MergePairs and gives Diff its
    // ascending keys.
    std::sort(raw_.begin(), raw_.end(), [](const RawContact& l, const RawContact& r) { return l.key < r.key; });
}

void ContactTracker::MergePairs() {
    points_.clear();
    current_.clear();
    // The inner loop advances i past all manifolds of the pair; the head matches its own key, so
    // each round makes progress.
    for (std::size_t i = 0; i < raw_.size();) {
        const RawContact& head = raw_[i];
        const auto* headManifold = static_cast<const btPersistentManifold*>(head.manifold);
        Pair pair;
        pair.key = head.key;
        pair.a = head.a;
        pair.b = head.b;
        pair.slotA = head.a->slot_;
        pair.slotB = head.b->slot_;
        pair.trigger = head.a->IsTrigger() || head.b->IsTrigger();
        pair.firstPoint = static_cast<std::uint32_t>(points_.size());
        const btCollisionObject* bodyA = head.swapped ? headManifold->getBody1() : headManifold->getBody0();
        const btCollisionObject* bodyB = head.swapped ? headManifold->getBody0() : headManifold->getBody1();
        pair.velocityA = VelocityOf(*bodyA);
        pair.velocityB = VelocityOf(*bodyB);
        for (; i < raw_.size() && raw_[i].key == pair.key; ++i) {
            const auto* manifold = static_cast<const btPersistentManifold*>(raw_[i].manifold);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > kTouchDistance) continue;
                RawPoint raw{FromBullet(point.getPositionWorldOnA()), FromBullet(point.getPositionWorldOnB()),
                             FromBullet(point.m_normalWorldOnB), point.getDistance()};
                // The points follow the exchanged colliders, and the normal must still point from
                // B towards A: (0, 1, 0) becomes (0, -1, 0).
                if (raw_[i].swapped) {
                    std::swap(raw.onA, raw.onB);
                    raw.normalOnB = -raw.normalOnB;
                }
                points_.push_back(raw);
            }
        }
        pair.pointCount = static_cast<std::uint32_t>(points_.size()) - pair.firstPoint;
        current_.push_back(pair);
    }
}

// Walks two lists sorted by key in step. With previous keys 5 and 8 and current keys 5 and 9, it
// reports stay for 5, end for 8 and begin for 9. A stay takes the current pair, whose point range
// and velocities are fresh.
void ContactTracker::Diff() {
    reports_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
            reports_.push_back({Phase::Begin, current_[i++]});
        } else if (i == current_.size() || previous_[j].key < current_[i].key) {
            reports_.push_back({Phase::End, previous_[j++]});
        } else {
            reports_.push_back({Phase::Stay, current_[i++]});
            ++j;
        }
    }
}

void ContactTracker::DeliverStep() {
    for (std::size_t r = 0; r < reports_.size(); ++r) {
        const Report report = reports_[r];
        const Pair& pair = report.pair;
        // Unlike Release, which has already emptied the slot and must rely on Refs, this checks
        // the registry. A pair with a collider released during delivery is skipped, as Release
        // sends its end itself.
        auto valid = [this, &pair] {
            return IsAdmitted(pair.a, pair.slotA, static_cast<std::uint32_t>(pair.key >> 32)) &&
                   IsAdmitted(pair.b, pair.slotB, static_cast<std::uint32_t>(pair.key));
        };
        if (!valid()) continue;
        DeliverToSide(report.phase, pair, true, valid);
        if (!valid()) continue;
        DeliverToSide(report.phase, pair, false, valid);
    }
}

// The span looks into scratch_ and lasts until the next call. End reports made by a nested Release
// ask for no points, so they leave an outer listener's span intact.
std::span<const ContactPoint> ContactTracker::PointsFor(const Pair& pair, bool sideA) {
    scratch_.clear();
    for (std::uint32_t p = pair.firstPoint; p < pair.firstPoint + pair.pointCount; ++p) {
        const RawPoint& raw = points_[p];
        // Seen from A the other surface is B's, and B's normal already points towards A.
        if (sideA) {
            scratch_.push_back({raw.onB, raw.normalOnB, raw.distance});
        } else {
            scratch_.push_back({raw.onA, -raw.normalOnB, raw.distance});
        }
    }
    return scratch_;
}

template <typename StillValid>
void ContactTracker::DeliverToSide(Phase phase, const Pair& pair, bool sideA, StillValid stillValid) {
    Collider& self = sideA ? *pair.a : *pair.b;
    Collider& other = sideA ? *pair.b : *pair.a;
    SceneObject& object = self.Owner();
    if (object.IsDestroying() || object.GetScene().IsUnloading()) return;

    // The dynamic_cast search is repeated only when the object's component version has changed;
    // otherwise the cached list is used.
    if (self.listenersVersion_ != object.ComponentsVersion()) {
        self.listeners_.clear();
        const auto& components = object.Components();
        for (std::size_t c = 1; c < components.size(); ++c) { // 0 is the transform
            if (auto* listener = dynamic_cast<IContactListener*>(components[c].get())) {
                self.listeners_.push_back({components[c].get(), listener});
            }
        }
        self.listenersVersion_ = object.ComponentsVersion();
    }
    // Snapshot the live ones: a listener may add, disable or destroy components while called.
    const std::size_t first = listeners_.size();
    for (const Collider::Listener& entry : self.listeners_) {
        if (entry.component->IsActiveAndEnabled())
            listeners_.push_back({Ref<Component>(entry.component), entry.listener});
    }
    if (listeners_.size() == first) return;

    // An ended pair's point range refers to an earlier step's points_, which has been refilled
    // since, so it must not be read.
    const bool hasPoints = !pair.trigger && phase != Phase::End;
    const std::span<const ContactPoint> contacts = hasPoints ? PointsFor(pair, sideA) : std::span<const ContactPoint>();
    // Velocity is self minus other: if A falls at (0, -5, 0) onto a static B, A's side gets (0,
    // -5, 0) and B's side gets (0, 5, 0).
    const Vector3 relative = sideA ? pair.velocityA - pair.velocityB : pair.velocityB - pair.velocityA;
    const Collision collision(self, other, contacts, phase == Phase::End ? Vector3(0.0f) : relative);

    // Indexing is needed because a nested delivery may grow listeners_ and move its storage, which
    // would break iterators and references.
    for (std::size_t l = first; l < listeners_.size(); ++l) {
        Component* component = listeners_[l].component.Get();
        if (component == nullptr || !component->IsActiveAndEnabled() || component->IsDestroying()) continue;
        // The arguments refer to both colliders, so the remaining listeners are skipped once
        // either is gone.
        if (!stillValid()) break;
        IContactListener* listener = listeners_[l].listener;
        if (pair.trigger) {
            if (phase == Phase::Begin)
                listener->OnTriggerBegin(other);
            else if (phase == Phase::Stay)
                listener->OnTriggerStay(other);
            else
                listener->OnTriggerEnd(other);
        } else {
            if (phase == Phase::Begin)
                listener->OnContactBegin(collision);
            else if (phase == Phase::Stay)
                listener->OnContactStay(collision);
            else
                listener->OnContactEnd(collision);
        }
    }
    // Reached after the early break too, so an outer delivery finds its own entries at the end of
    // the list again.
    listeners_.resize(first);
}

} // namespace Platform::detail
