#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

namespace Platform {

class Collider;
class Engine;
class LayerNames;
class Rigidbody;
class SceneObject;
namespace detail {
struct BulletBody;
}

// The engine's rigid-body world over Bullet. It lives as an engine system for the engine's run and
// takes part in every fixed step: after the components' OnPhysicsStep it brings moved transforms
// into the simulation, applies drag, steps Bullet by the fixed step and writes the bodies' poses
// back to their transforms; then it delivers the contact and trigger reports of that step to the
// IContactListener components on the colliders' objects.
//
// Colliders and rigid bodies register themselves while they are active and enabled. Queries see
// the current transforms (moves made by code since the last step are brought in first). Query
// results name colliders that are valid until the scene next changes: keep a Ref, not the pointer.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kMaxQueryDistance = 1.0e6f;

    // Layer names are the engine's, shared with scene data and the other systems.
    explicit PhysicsWorld(LayerNames& layerNames);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics world (made where the engine is assembled).
    static PhysicsWorld& Of(Engine& engine);

    const Vector3& Gravity() const;
    // A change of gravity wakes every sleeping body; setting the same value again does not.
    void SetGravity(const Vector3& gravity);

    // Layer names and the collision matrix. Changes of the matrix apply from the next step.
    PhysicsLayers& Layers();
    const PhysicsLayers& Layers() const;

    // The closest collider on the ray within maxDistance on the given layers. A ray that starts
    // inside a collider does not hit that one; a zero direction or distance hits nothing.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                 std::uint32_t layerMask = PhysicsLayers::kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider on the ray, nearest first, appended to `hits`; returns how many were added.
    std::size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kMaxQueryDistance,
                           std::uint32_t layerMask = PhysicsLayers::kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    // The colliders that overlap a box (centre, half extents, rotation) or a sphere, each once,
    // appended to `out` in Bullet's order; returns how many were added. Touching without
    // overlapping does not count.
    std::size_t OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                           std::vector<Collider*>& out, std::uint32_t layerMask = PhysicsLayers::kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    std::size_t OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                              std::uint32_t layerMask = PhysicsLayers::kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide);

    // Brings moves of transforms made by code into the simulation now (steps and queries do it).
    void SyncTransforms();

    // Bullet objects in the world, and pairs of colliders touching after the last step.
    std::size_t BodyCount() const;
    std::size_t TouchingPairCount() const;

    void OnPhysicsStep(float fixedDeltaTime) override;
    void OnPhysicsReports() override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    // The object's shapes or its rigidbody's set of colliders changed: its bodies are made anew.
    void Rebuild(SceneObject& object);
    // The object's layer, or a rigidbody's flags, changed: its bodies are filtered again.
    void Refilter(SceneObject& object);

    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
