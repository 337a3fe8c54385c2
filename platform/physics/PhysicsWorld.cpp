/*
 * Drives a Bullet world from the colliders and rigidbodies of scene objects. Registering or
 * removing a component rebuilds the bodies of its object; a step then refilters after a matrix
 * change, carries transforms moved by code into Bullet, applies requested moves and drag,
 * simulates, and writes the moved poses back. Each body remembers the transform version it last
 * agreed with, which tells a move made by code from one written by the simulation. Queries run the
 * same transform sync before they test anything. Changes of scale are queued and rebuilt outside
 * the loops over the bodies.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/ContactTracker.h"

namespace Platform {
namespace {

using detail::BodyKind;
using detail::BodyOf;
using detail::BulletBody;
using detail::FromBullet;
using detail::PoseOf;
using detail::ToBullet;

// Bullet's defaults (0.8 m/s, 1 rad/s) would freeze a slowly sliding body after two seconds.
constexpr float kSleepLinearSpeed = 0.02f;
constexpr float kSleepAngularSpeed = 0.05f;
// Query shapes: Bullet's default margin would round the corners of a query box.
constexpr float kQueryMargin = 0.001f;
// How deep bodies below bodies may nest and still be written back exactly.
constexpr int kMaxBodyNesting = 16;

// Drops pairs that are filtered out by their layers or can never report (two static bodies, a
// kinematic body against a static one), before Bullet spends narrow-phase time on them.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions have to agree: each body's layer bit must be in the other's mask. A body
        // linked with group 0 fails here against everything.
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        const BulletBody* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const BulletBody* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a == nullptr || b == nullptr || detail::MayReport(*a, *b);
    }
};

// Tests only the body's layer bit against the query's mask; the collision matrix plays no part in
// queries. Triggers are recognised by the no-contact-response flag that Create gives them.
bool QueryAccepts(const btBroadphaseProxy* proxy, std::uint32_t layerMask, QueryTriggers triggers) {
    // The group is stored as an int, so layer 31 makes it negative; the cast brings the plain bit
    // pattern back.
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (BodyOf(object) == nullptr) return false;
    return triggers == QueryTriggers::Collide || object->hasContactResponse();
}

struct RayHitRecord {
    const btCollisionObject* object = nullptr;
    // The index of the compound child that was hit, or -1 when the body has a single shape.
    int part = -1;
    // Position along the ray, from 0 at its origin to 1 at its end.
    float fraction = 1.0f;
    btVector3 normal;
};

// Records every hit (or only the closest) with the compound child it came from.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(std::uint32_t mask, QueryTriggers hitTriggers, bool closestOnly, std::vector<RayHitRecord>& out)
        : layerMask(mask), triggers(hitTriggers), closest(closestOnly), hits(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(proxy, layerMask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        RayHitRecord hit;
        hit.object = result.m_collisionObject;
        // For a compound shape Bullet passes the child's index as the triangle index; for a single
        // convex shape it passes no shape info.
        hit.part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        hit.fraction = result.m_hitFraction;
        // Without the flag the normal is in the hit object's local space and has to be turned into
        // world space.
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : hit.object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        // Lowering the closest fraction makes Bullet report only nearer hits from here on, so a
        // later hit can simply replace the stored one.
        if (closest) {
            if (hits.empty())
                hits.push_back(hit);
            else
                hits.front() = hit;
            m_closestHitFraction = result.m_hitFraction;
            return result.m_hitFraction;
        }
        hits.push_back(hit);
        // Returned unchanged at its initial 1, so the ray is not shortened and hits behind this
        // one are still reported.
        return m_closestHitFraction;
    }

    std::uint32_t layerMask;
    QueryTriggers triggers;
    bool closest;
    std::vector<RayHitRecord>& hits;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject& query, std::uint32_t mask, QueryTriggers hitTriggers,
                     std::vector<Collider*>& found, std::size_t firstIndex)
        : queryObject(&query), layerMask(mask), triggers(hitTriggers), out(found), first(firstIndex) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != queryObject && QueryAccepts(proxy, layerMask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Only touching or overlapping shapes count; the return value is not used to narrow the
        // search.
        if (point.getDistance() > 0.0f) return 0.0f; // near misses come too
        // Bullet may hand the two objects over in either order, so the side of the query decides
        // which wrapper and which child index belong to the body found.
        const bool firstIsQuery = wrap0->getCollisionObject() == queryObject;
        const btCollisionObject* other = firstIsQuery ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        Collider* collider = BodyOf(other)->ColliderForPart(firstIsQuery ? index1 : index0);
        // A pair of shapes can give several contact points, so a collider is added once per query.
        // The search starts at the first entry of this query: what the caller's vector held before
        // is neither compared nor changed.
        if (collider != nullptr &&
            std::find(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), collider) == out.end()) {
            out.push_back(collider);
        }
        return 0.0f;
    }

    const btCollisionObject* queryObject;
    std::uint32_t layerMask;
    QueryTriggers triggers;
    std::vector<Collider*>& out;
    std::size_t first;
};

} // namespace

// Owns the Bullet world and everything it points to. The order of the members matters: the world
// is built from the four objects declared above it and destroyed before them. The bodies come
// after the world and so die before it, which is why the destructor unlinks them first.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;
    PhysicsLayers layers;
    // The matrix version that the filters of the linked bodies were last brought up to.
    std::uint64_t appliedMatrixVersion = 0;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<BulletBody>> bodies;
    // Objects whose scale changed. They are held as Refs because one may be destroyed before its
    // turn comes.
    std::vector<Ref<SceneObject>> pendingRebuilds;
    std::vector<RayHitRecord> rayHits;
    std::vector<BulletBody*> written;
    detail::ContactTracker contacts;

    Impl() {
        world.setGravity(ToBullet(gravity));
        // Bullet then refreshes the bounding boxes of active bodies only, so Teleport has to
        // update the box of a body it moves.
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    }

    ~Impl() {
        // The engine ends its scenes first, so this is empty unless a component outlived them.
        for (auto& body : bodies) Unlink(*body);
    }

    void Link(BulletBody& body) {
        const SceneObject& object = *body.object;
        const bool detects = body.rigidbody == nullptr || body.rigidbody->DetectCollisions();
        // The group is the single bit of the object's layer, 256 for layer 8, and the mask is that
        // layer's row of the matrix. With detection off both are 0, so a simulated body still
        // moves but touches nothing and no query finds it.
        const int group = detects ? static_cast<int>(1u << object.Layer()) : 0;
        const int mask = detects ? static_cast<int>(layers.CollisionMask(object.Layer())) : 0;
        // Nothing touches or finds a kinematic body that detects no collisions, and its pose comes
        // from its transform: Bullet would only spend time on it every step. It stays out of the
        // world and out of the steps' syncing (a held roll follows an animated hand), and takes its
        // transform's pose when it comes back.
        if (!detects && body.body->isKinematicObject()) {
            body.leftOut = true;
            return;
        }
        if (body.leftOut) PlaceAtTransform(body);
        world.addRigidBody(body.body.get(), group, mask);
        if (body.kind == BodyKind::Static || (body.kind == BodyKind::Trigger && body.rigidbody == nullptr)) {
            // Static bodies sleep, so the world updates only the boxes of moving bodies.
            body.body->setActivationState(ISLAND_SLEEPING);
        }
        body.inWorld = true;
    }

    // Catches up a body that missed the syncs while it was left out. Recording the version keeps
    // the next sync from treating the same pose as a new move. A changed scale is only queued,
    // because Link can run inside a loop over the bodies, which a rebuild would reorder.
    void PlaceAtTransform(BulletBody& body) {
        const Transform& transform = body.object->GetTransform();
        const btTransform pose = PoseOf(transform);
        body.motion.setWorldTransform(pose);
        body.SetBodyPose(pose);
        body.transformVersion = transform.WorldVersion();
        body.leftOut = false;
        if (!SameScale(transform.LossyScale(), body.builtScale)) pendingRebuilds.emplace_back(body.object);
    }

    void Unlink(BulletBody& body) {
        // Left-out bodies and bodies already unlinked pass through here, so unlinking twice does
        // nothing.
        if (!body.inWorld) return;
        world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }

    // Mass, inertia, flags and gravity of a body from its rigidbody's settings.
    static void ApplyMotionSettings(BulletBody& body, const Vector3& gravity) {
        btRigidBody& rb = *body.body;
        // A trigger with a rigidbody on its object is kinematic, so it follows the transform; one
        // without is static. A dynamic body is kinematic when its rigidbody says so, and a static
        // body never is.
        const bool kinematic = body.kind == BodyKind::Trigger   ? body.rigidbody != nullptr
                               : body.kind == BodyKind::Dynamic ? body.rigidbody->IsKinematic()
                                                                : false;
        int flags =
            rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (body.kind == BodyKind::Dynamic && !kinematic) {
            const float mass = body.rigidbody->Mass();
            btVector3 inertia(0, 0, 0);
            // Without colliders the shape is a btEmptyShape, which cannot compute an inertia. The
            // inertia then stays zero, which Bullet takes as a body that torque does not turn.
            if (!body.colliders.empty()) body.RootShape().calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
            // The flag keeps Bullet from handing the world's gravity to this body when it is added
            // to the world or when the world's gravity changes.
            rb.setFlags(body.rigidbody->UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(body.rigidbody->UseGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
            rb.forceActivationState(ACTIVE_TAG);
        } else {
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            flags |= kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            // Bullet skips sleeping bodies when it takes over kinematic poses, so a kinematic body
            // must not fall asleep.
            rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        }
        // Written after setMassProps, which marks a body of mass 0 as static by itself; set
        // earlier, the flags of a kinematic body would end up with both bits.
        rb.setCollisionFlags(flags);
        rb.updateInertiaTensor();
    }

    // Builds a body from the inside out: shapes, pose, Bullet body, settings, and the link into
    // the world last. The returned reference stays valid until Destroy, since the list holds
    // pointers and only those are moved. The caller stores it in the components' body_ fields.
    BulletBody& Create(BodyKind kind, SceneObject& object, Rigidbody* rigidbody, std::vector<Collider*> colliders) {
        auto owned = std::make_unique<BulletBody>();
        BulletBody& body = *owned;
        body.kind = kind;
        body.object = &object;
        body.rigidbody = rigidbody;
        body.colliders = std::move(colliders);
        const Transform& transform = object.GetTransform();
        body.builtScale = transform.LossyScale();
        BuildShapes(body);

        const btTransform pose = PoseOf(transform);
        // The constructor of btRigidBody reads its starting pose from the motion state, so the
        // pose has to be there first.
        body.motion.setWorldTransform(pose);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, &body.motion, &body.RootShape());
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserPointer(&body);
        body.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        if (kind == BodyKind::Trigger) {
            body.body->setCollisionFlags(body.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        ApplyMotionSettings(body, gravity);
        // Comes after the motion settings, which set the velocities of a kinematic body to zero.
        if (kind == BodyKind::Dynamic) rigidbody->ApplyVelocities();
        body.transformVersion = transform.WorldVersion();
        body.index = bodies.size();
        bodies.push_back(std::move(owned));
        // Link reads the kinematic flag to decide whether the body stays out of the world, so
        // ApplyMotionSettings has to come first.
        Link(body);
        return body;
    }

    static void BuildShapes(BulletBody& body) {
        const Vector3 scale = body.builtScale;
        if (body.colliders.empty()) {
            body.shapes.push_back(std::make_unique<btEmptyShape>());
            return;
        }
        const ColliderShape single = body.colliders.front()->Shape();
        // A Bullet shape is centred on its body's origin, so even a single collider needs a
        // compound when its centre is offset.
        if (body.colliders.size() == 1 && single.center == Vector3(0.0f)) {
            body.shapes.push_back(detail::MakeShape(single, scale));
            return;
        }
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.colliders.size()));
        // Children are added in the order of body.colliders, so the child index that Bullet
        // reports in a hit is also the index of the collider.
        for (const Collider* collider : body.colliders) {
            const ColliderShape shape = collider->Shape();
            body.shapes.push_back(detail::MakeShape(shape, scale));
            // The offset scales with the object: a centre of (0, 1, 0) under a scale of 2 places
            // the child at (0, 2, 0). The compound does not own its children; body.shapes keeps
            // them alive.
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(shape.center * scale)),
                                    body.shapes.back().get());
        }
        body.shapes.push_back(std::move(compound));
    }

    // Removes the body by moving the last one into its slot: destroying index 1 of 4 puts the body
    // from index 3 there. This changes the order of the list, so it must not run inside a loop
    // over the bodies. Callers clear the components' pointers to the body themselves.
    void Destroy(BulletBody& body) {
        Unlink(body);
        const std::size_t index = body.index;
        assert(bodies[index].get() == &body);
        if (index + 1 != bodies.size()) {
            bodies[index] = std::move(bodies.back());
            bodies[index]->index = index;
        }
        bodies.pop_back();
    }

    // The body is out of the world while its settings change, because Bullet sorts bodies into
    // static and moving ones and stores their filter when they are added.
    void Relink(BulletBody& body) {
        Unlink(body);
        ApplyMotionSettings(body, gravity);
        Link(body);
    }

    // A scale read back through rotated parents carries rounding noise; only a real change of scale
    // needs new shapes (else a body held by an animated parent would be rebuilt every step).
    static bool SameScale(const Vector3& a, const Vector3& b) {
        for (int axis = 0; axis < 3; ++axis) {
            // The tolerance is absolute up to a scale of 1 and relative above it: 0.00001 at scale
            // 1, 0.001 at scale 100.
            if (std::abs(a[axis] - b[axis]) > 1e-5f * std::max(1.0f, std::abs(b[axis]))) return false;
        }
        return true;
    }

    // Brings a transform that code moved into the simulation. False when the scale changed, which
    // needs new shapes.
    bool Teleport(BulletBody& body) {
        const Transform& transform = body.object->GetTransform();
        if (!SameScale(transform.LossyScale(), body.builtScale)) return false;
        const btTransform pose = PoseOf(transform);
        btRigidBody& rb = *body.body;
        body.motion.setWorldTransform(pose);
        // A kinematic body gets the pose through its motion state only. Bullet reads it in the
        // next step and derives a velocity from the difference, which lets the body push others;
        // setting the pose directly would lose that.
        if (!rb.isKinematicObject()) {
            body.SetBodyPose(pose);
            if (body.inWorld) world.updateSingleAabb(&rb);
        }
        // A sleeping body would otherwise hang at its new place without falling or reacting.
        if (body.kind == BodyKind::Dynamic && body.inWorld) rb.activate(true);
        return true;
    }

    void SyncTransforms() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // Left-out bodies are skipped; PlaceAtTransform catches them up when they return.
            if (bodies[i]->inWorld) SyncBody(*bodies[i]);
        }
    }

    void SyncBody(BulletBody& body) {
        const std::uint64_t version = body.object->GetTransform().WorldVersion();
        if (version == body.transformVersion) return;
        // Recorded even when the scale changed, so that the rebuild is queued once and not at
        // every sync.
        body.transformVersion = version;
        if (!Teleport(body)) pendingRebuilds.emplace_back(body.object);
    }

    // Moves asked for with MovePosition / MoveRotation; true when there were any.
    static bool ApplyPendingMoves(BulletBody& body) {
        Rigidbody& rigidbody = *body.rigidbody;
        if (!rigidbody.hasPendingPosition_ && !rigidbody.hasPendingRotation_) return false;
        // Starting from the body's present pose keeps whichever half, position or rotation, was
        // not asked for.
        btTransform target = body.body->getWorldTransform();
        if (rigidbody.hasPendingPosition_) target.setOrigin(ToBullet(rigidbody.pendingPosition_));
        if (rigidbody.hasPendingRotation_) target.setRotation(ToBullet(rigidbody.pendingRotation_));
        rigidbody.hasPendingPosition_ = false;
        rigidbody.hasPendingRotation_ = false;
        body.motion.setWorldTransform(target);
        // A kinematic body in the world keeps its old pose until the step, so that Bullet derives
        // a velocity from the move. Other bodies jump to the target at once, and a simulated one
        // is woken.
        if (!rigidbody.IsKinematic() || !body.inWorld) {
            body.SetBodyPose(target);
            if (body.inWorld) body.body->activate(true);
        }
        return true;
    }

    static void ApplyDrag(BulletBody& body, float dt) {
        btRigidBody& rb = *body.body;
        if (!rb.isActive()) return;
        const Rigidbody& rigidbody = *body.rigidbody;
        // Exponential decay gives the same loss over a second however many steps it is cut into. A
        // drag of 1 with a step of 0.02 s keeps exp(-0.02), about 98 percent of the speed.
        if (rigidbody.Drag() > 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() * std::exp(-rigidbody.Drag() * dt));
        if (rigidbody.AngularDrag() > 0.0f) {
            rb.setAngularVelocity(rb.getAngularVelocity() * std::exp(-rigidbody.AngularDrag() * dt));
        }
    }

    static void WritePose(BulletBody& body) {
        const btTransform& pose = body.body->getWorldTransform();
        body.object->GetTransform().SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                                           FromBullet(pose.getRotation()));
    }

    static bool IsAtPose(const BulletBody& body) {
        const btTransform& pose = body.body->getWorldTransform();
        const Transform& transform = body.object->GetTransform();
        const float moved = glm::length(transform.Position() - FromBullet(pose.getOrigin()));
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // of 1e-6 used below corresponds to a turn of about 0.0028 radians.
        const float turned = 1.0f - std::fabs(glm::dot(transform.Rotation(), FromBullet(pose.getRotation())));
        return moved <= 1e-5f && turned <= 1e-6f;
    }

    // Writes the poses of the bodies that moved. A body below another one (a ragdoll's bones) is
    // dragged along when its ancestor is written after it, so such bodies are put back, down the
    // hierarchy, before the transforms' versions are recorded as the simulation's own.
    void WriteBackMovedBodies() {
        written.clear();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BulletBody& body = *bodies[i];
            if (body.kind != BodyKind::Dynamic) continue;
            // A kinematic body is where its transform says, unless MovePosition took it elsewhere.
            const bool moved = body.IsSimulated() ? body.body->isActive() : body.movedByCode;
            // The mark holds for one step only; OnPhysicsStep sets it again.
            body.movedByCode = false;
            if (!moved) continue;
            WritePose(body);
            written.push_back(&body);
        }
        // One written body cannot be dragged by another.
        for (int depth = 0; written.size() > 1 && depth < kMaxBodyNesting; ++depth) {
            bool rewrote = false;
            // Each pass may drag bodies further down, so passes repeat until none is needed. With
            // C below B below A, written in the order C, B, A, the first pass restores C and then
            // B, which drags C again; the second restores C, and the third finds nothing to do.
            for (BulletBody* body : written) {
                if (body->object->Parent() == nullptr || IsAtPose(*body)) continue;
                WritePose(*body);
                rewrote = true;
            }
            if (!rewrote) break;
        }
        // Taken after the last write, because writing an ancestor changes the transforms below it
        // too. An older version would make the next sync teleport the body to a pose that came
        // from the simulation.
        for (BulletBody* body : written) body->transformVersion = body->object->GetTransform().WorldVersion();
    }

    void RefilterAllIfMatrixChanged() {
        if (layers.MatrixVersion() == appliedMatrixVersion) return;
        appliedMatrixVersion = layers.MatrixVersion();
        // Bullet stores group and mask when a body is added, so a new matrix reaches the bodies
        // only by taking them out and adding them again.
        for (auto& body : bodies) {
            Unlink(*body);
            Link(*body);
        }
    }
};

PhysicsWorld::PhysicsWorld(LayerNames& layerNames) : impl_(std::make_unique<Impl>()) {
    Layers().AttachNames(layerNames);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

const Vector3& PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (gravity == impl_->gravity) return;
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBullet(gravity));
    // Bullet hands the new gravity to awake bodies only.
    for (auto& body : impl_->bodies) {
        if (!body->IsSimulated() || !body->rigidbody->UseGravity()) continue;
        body->body->setGravity(ToBullet(gravity));
        // Woken too, or a body resting asleep would not respond to the new gravity.
        body->body->activate(true);
    }
}

PhysicsLayers& PhysicsWorld::Layers() { return impl_->layers; }
const PhysicsLayers& PhysicsWorld::Layers() const { return impl_->layers; }

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::TouchingPairCount() const { return impl_->contacts.TouchingPairCount(); }

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
    // Runs after the loop over the bodies, since rebuilding changes that list. Each batch is
    // swapped out first, so entries queued during a rebuild wait for the next round. An object
    // with several bodies can be queued once for each; rebuilding it again only repeats the work.
    while (!impl_->pendingRebuilds.empty()) {
        std::vector<Ref<SceneObject>> batch;
        batch.swap(impl_->pendingRebuilds);
        for (auto& object : batch) {
            if (SceneObject* alive = object.Get()) Rebuild(*alive);
        }
    }
}

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
    Impl& impl = *impl_;
    // Goes before the sync, because a body that returns to the world here may queue a rebuild,
    // which SyncTransforms then carries out before the step.
    impl.RefilterAllIfMatrixChanged();
    SyncTransforms();
    for (std::size_t i = 0; i < impl.bodies.size(); ++i) {
        BulletBody& body = *impl.bodies[i];
        if (body.kind != BodyKind::Dynamic) continue;
        // After the sync, so a position or rotation asked for through the rigidbody wins over one
        // set on the transform since the last step. The result tells WriteBackMovedBodies to write
        // the pose of a kinematic body.
        body.movedByCode = Impl::ApplyPendingMoves(body);
        if (body.IsSimulated()) Impl::ApplyDrag(body, fixedDeltaTime);
        // Saved after drag and before the solver runs, since a collision in the step changes the
        // velocity.
        body.velocityBeforeStep = FromBullet(body.body->getLinearVelocity());
    }
    // With 0 substeps Bullet takes one step of exactly the given length, with no time carried over
    // and no interpolated poses.
    impl.world.stepSimulation(fixedDeltaTime, 0);
    impl.WriteBackMovedBodies();
}

void PhysicsWorld::OnPhysicsReports() { impl_->contacts.Update(impl_->dispatcher); }

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           QueryTriggers triggers) {
    SyncTransforms();
    // The negated comparison also turns away a NaN distance. On every path that returns false, hit
    // is left as it was.
    if (glm::length(ray.direction) == 0.0f || !(maxDistance > 0.0f) || layerMask == 0) return false;
    // Keeps the end point finite when the caller passes an unlimited distance.
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + ray.direction * distance);
    impl_->rayHits.clear();
    RayCollector collector(layerMask, triggers, true, impl_->rayHits);
    impl_->world.rayTest(from, to, collector);
    if (impl_->rayHits.empty()) return false;
    const RayHitRecord& record = impl_->rayHits.front();
    Collider* collider = BodyOf(record.object)->ColliderForPart(record.part);
    if (collider == nullptr) return false;
    hit.collider = collider;
    // A fraction of 0.25 on a ray tested over 40 units is a distance of 10.
    hit.distance = record.fraction * distance;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = glm::normalize(FromBullet(record.normal));
    return true;
}

std::size_t PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                                     std::uint32_t layerMask, QueryTriggers triggers) {
    SyncTransforms();
    if (glm::length(ray.direction) == 0.0f || !(maxDistance > 0.0f) || layerMask == 0) return 0;
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    impl_->rayHits.clear();
    // Keeps every hit, so a body made of several colliders can appear once for each collider the
    // ray meets.
    RayCollector collector(layerMask, triggers, false, impl_->rayHits);
    impl_->world.rayTest(ToBullet(ray.origin), ToBullet(ray.origin + ray.direction * distance), collector);
    const std::size_t first = hits.size();
    for (const RayHitRecord& record : impl_->rayHits) {
        Collider* collider = BodyOf(record.object)->ColliderForPart(record.part);
        if (collider == nullptr) continue;
        RaycastHit hit;
        hit.collider = collider;
        hit.distance = record.fraction * distance;
        hit.point = ray.GetPoint(hit.distance);
        hit.normal = glm::normalize(FromBullet(record.normal));
        hits.push_back(hit);
    }
    // Bullet reports hits in no useful order. Only the hits added by this call are sorted; entries
    // the caller already had stay in front, untouched.
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size() - first;
}

namespace {

std::size_t ContactQuery(btDiscreteDynamicsWorld& world, btCollisionShape& shape, const btTransform& pose,
                         std::vector<Collider*>& out, std::uint32_t layerMask, QueryTriggers triggers) {
    if (layerMask == 0) return 0;
    // Lives on the stack and is never added to the world; contactTest only compares it with the
    // bodies there.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    const std::size_t first = out.size();
    OverlapCollector collector(query, layerMask, triggers, out, first);
    world.contactTest(&query, collector);
    return out.size() - first;
}

} // namespace

std::size_t PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                     std::vector<Collider*>& out, std::uint32_t layerMask, QueryTriggers triggers) {
    SyncTransforms();
    // Negative extents count by their magnitude and flat ones get a minimal thickness: (-1, 0, 2)
    // becomes (1, 0.001, 2).
    btBoxShape box(ToBullet(glm::max(glm::abs(halfExtents), Vector3(kQueryMargin))));
    box.setMargin(kQueryMargin);
    return ContactQuery(impl_->world, box, btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)), out,
                        layerMask, triggers);
}

std::size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                        std::uint32_t layerMask, QueryTriggers triggers) {
    SyncTransforms();
    // A radius of 0 still tests a sphere of 0.001, so it works as a point query.
    btSphereShape sphere(std::max(std::fabs(radius), kQueryMargin));
    return ContactQuery(impl_->world, sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), out,
                        layerMask, triggers);
}

// Registration --------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    // Has to be set before Rebuild, which considers only components registered with this world.
    collider.world_ = this;
    impl_->contacts.Admit(collider);
    Rebuild(collider.Owner());
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    BulletBody* body = collider.body_;
    // Cleared first, so that the Rebuild below no longer counts this collider.
    collider.world_ = nullptr;
    collider.body_ = nullptr;
    // A static or trigger body belongs to this collider alone and goes with it. A dynamic body is
    // shared with the rigidbody and the other solid colliders, so it is built anew without this
    // one.
    if (body != nullptr && body->kind != BodyKind::Dynamic) {
        impl_->Destroy(*body);
    } else if (body != nullptr) {
        Rebuild(collider.Owner());
    }
    // Last: listeners told of the ended contacts may destroy the collider.
    impl_->contacts.Release(collider);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    rigidbody.world_ = this;
    Rebuild(rigidbody.Owner());
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    // Must run while the body still exists, as it takes over the body's state.
    rigidbody.KeepBodyState();
    BulletBody* body = rigidbody.body_;
    rigidbody.world_ = nullptr;
    rigidbody.body_ = nullptr;
    if (body != nullptr) {
        for (Collider* collider : body->colliders) collider->body_ = nullptr;
        impl_->Destroy(*body);
    }
    // The solid colliders, now without a body, become static bodies of their own, and each trigger
    // gets a static body in place of its kinematic one.
    Rebuild(rigidbody.Owner());
}

// Replaces the bodies of an object to match its registered components. A rigidbody with two solid
// boxes and a trigger gives two bodies: one dynamic compound and one kinematic trigger. The same
// colliders without the rigidbody give three. Pointers to the object's earlier bodies are invalid
// afterwards.
void PhysicsWorld::Rebuild(SceneObject& object) {
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    for (const auto& component : object.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider != nullptr && collider->world_ == this) {
            colliders.push_back(collider);
        } else if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body != nullptr && body->world_ == this) {
            rigidbody = body;
        }
    }
    // Tear down the old bodies (each once), keeping the rigidbody's velocities.
    if (rigidbody != nullptr && rigidbody->body_ != nullptr) {
        rigidbody->KeepBodyState();
        // Clearing the pointer of every member keeps the loop below from destroying the same body
        // a second time.
        for (Collider* collider : rigidbody->body_->colliders) collider->body_ = nullptr;
        impl_->Destroy(*rigidbody->body_);
        rigidbody->body_ = nullptr;
    }
    for (Collider* collider : colliders) {
        if (collider->body_ != nullptr) {
            BulletBody* old = collider->body_;
            for (Collider* member : old->colliders) member->body_ = nullptr;
            impl_->Destroy(*old);
        }
    }
    // A rigidbody takes the solid colliders; every other collider gets a body of its own.
    if (rigidbody != nullptr) {
        std::vector<Collider*> solid;
        for (Collider* collider : colliders) {
            if (!collider->IsTrigger()) solid.push_back(collider);
        }
        // Created even when there is no solid collider; the body then has an empty shape and moves
        // without touching anything.
        BulletBody& body = impl_->Create(BodyKind::Dynamic, object, rigidbody, solid);
        rigidbody->body_ = &body;
        for (Collider* collider : solid) collider->body_ = &body;
    }
    for (Collider* collider : colliders) {
        // The solid colliders taken by the rigidbody are already bound, so a static body arises
        // only on an object without a registered rigidbody.
        if (collider->body_ != nullptr) continue;
        const BodyKind kind = collider->IsTrigger() ? BodyKind::Trigger : BodyKind::Static;
        // Passing the rigidbody makes the trigger kinematic and lets it follow the rigidbody's
        // DetectCollisions setting.
        BulletBody& body = impl_->Create(kind, object, kind == BodyKind::Trigger ? rigidbody : nullptr, {collider});
        collider->body_ = &body;
    }
}

// Applies a changed layer or changed rigidbody settings without building new shapes. All bodies of
// the object are relinked, since the triggers depend on the rigidbody's settings as well.
void PhysicsWorld::Refilter(SceneObject& object) {
    for (const auto& component : object.Components()) {
        BulletBody* body = nullptr;
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider != nullptr && collider->world_ == this) {
            // The rigidbody's own body is relinked through the rigidbody.
            if (collider->body_ != nullptr && collider->body_->kind != BodyKind::Dynamic) body = collider->body_;
        } else if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb != nullptr && rb->world_ == this) {
            body = rb->body_;
        }
        if (body != nullptr) impl_->Relink(*body);
    }
}

} // namespace Platform
