// A table, a floor and k boxes sliding on the table with drag, stepped at 50 Hz: once through our
// layer (engine frames: transforms in and out, drag, contact reports to a relay-like listener on
// every box) and once in bare Bullet with the same shapes, masses, thresholds and an equal damping.
// Each episode starts from the same state and runs 100 steps (2 s), so the boxes slide throughout.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/IContactListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerEpisode = 100;
constexpr float kDrag = 0.5f;
constexpr float kAngularDrag = 0.05f;
const btVector3 kBoxHalf(0.25f, 0.1f, 0.25f);
const btVector3 kTableHalf(10.0f, 0.5f, 100.0f);
const btVector3 kFloorHalf(100.0f, 0.5f, 200.0f);

// Lays the boxes out on a square grid with 1 m spacing, centred on x = 0. For k = 16 the side is
// 4, so box 5 gets x = -1.5 + 1 = -0.5 and z = -90 + 1 = -89. The height of 0.6 is the table's top
// at 0.5 plus the box's half height of 0.1, so the boxes start resting on it.
btVector3 StartOf(int i, int k) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(k))));
    return {-0.5f * static_cast<float>(side - 1) + static_cast<float>(i % side), 0.6f,
            -90.0f + static_cast<float>(i / side)};
}
// Sideways speed cycles through -0.3, 0 and 0.3 by index. Forward speed is 5, so 2 s cover at most
// about 10 m, and boxes that start near z = -90 stay well short of the table's end at z = 100.
btVector3 VelocityOf(int i) { return {0.3f * static_cast<float>(i % 3 - 1), 0.0f, 5.0f}; }

using Clock = std::chrono::steady_clock;

class BareWorld {
public:
    explicit BareWorld(int k) : k_(k) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active bodies and skips resting and static ones.
        world_.setForceUpdateAllAabbs(false);
        AddStatic(tableShape_, btVector3(0, 0, 0));
        AddStatic(floorShape_, btVector3(0, -5, 0));
        // In a Bullet box the margin lies inside the given half extents, so this does not make the
        // box bigger.
        boxShape_.setMargin(0.025f);
        btVector3 inertia;
        // One inertia serves all boxes, since they share shape and mass. For a solid box of 0.5 x
        // 0.2 x 0.5 and mass 1 it is about 0.024 around x and z and 0.042 around y.
        boxShape_.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < k; ++i) {
            // The body keeps a plain pointer to its motion state. Holding the states by unique_ptr
            // keeps their addresses fixed while the vector grows.
            motions_.push_back(std::make_unique<btDefaultMotionState>());
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, motions_.back().get(), &boxShape_, inertia);
            // Bullet's damping v *= (1 - d)^dt equals our e^(-drag dt) for d = 1 - e^(-drag).
            info.m_linearDamping = 1.0f - std::exp(-kDrag);
            // In numbers: the linear drag of 0.5 gives d = 0.393, so a step of 0.02 s keeps
            // 0.607^0.02 = 0.990 of the speed; the angular drag of 0.05 gives d = 0.049 and keeps
            // 0.999.
            info.m_angularDamping = 1.0f - std::exp(-kAngularDrag);
            boxes_.push_back(std::make_unique<btRigidBody>(info));
            boxes_.back()->setSleepingThresholds(0.02f, 0.05f);
            world_.addRigidBody(boxes_.back().get());
        }
        // Until this call all the boxes sit at the origin, the default pose of their motion
        // states.
        Reset();
    }
    // The bodies are declared after the world and so are destroyed before it; taking them out
    // first keeps the world from holding pointers to freed bodies.
    ~BareWorld() {
        for (auto& body : boxes_) world_.removeRigidBody(body.get());
        for (auto& body : statics_) world_.removeRigidBody(body.get());
    }
    void Reset() {
        for (int i = 0; i < k_; ++i) {
            btRigidBody& body = *boxes_[static_cast<std::size_t>(i)];
            const btTransform pose(btQuaternion::getIdentity(), StartOf(i, k_));
            // Bullet keeps the pose in the body, in its motion state and in the interpolation
            // transform. Setting just one would leave the end of the last episode in the others.
            body.setWorldTransform(pose);
            body.getMotionState()->setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.setLinearVelocity(VelocityOf(i));
            body.setAngularVelocity(btVector3(0, 0, 0));
            // Forces the active state and clears the sleep timer, since a body that had fallen
            // asleep would not be simulated.
            body.activate(true);
        }
    }
    // With 0 substeps Bullet takes exactly one step of the given length, instead of cutting the
    // time into its default 1/60 s steps.
    void Step() { world_.stepSimulation(kStep, 0); }
    float SpeedOfFirst() const { return boxes_.front()->getLinearVelocity().length(); }

private:
    // Zero mass makes the body static in Bullet. It has no motion state, so its place comes from
    // the start transform.
    void AddStatic(btBoxShape& shape, const btVector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(at);
        statics_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(statics_.back().get());
    }

    int k_;
    // The world keeps pointers to the four objects declared before it, so they must be constructed
    // earlier and outlive it.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape tableShape_{kTableHalf};
    btBoxShape floorShape_{kFloorHalf};
    btBoxShape boxShape_{kBoxHalf};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
    std::vector<std::unique_ptr<btRigidBody>> boxes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
};

// Counts the reports, as a relay with one subscriber would hand them on.
class ContactCounter : public Platform::Component, public Platform::IContactListener {
public:
    // All the boxes of a world add to the one total that OurWorld holds, so begin, stay and end
    // reports are summed without visiting the components.
    explicit ContactCounter(std::int64_t& reports) : reports_(reports) {}
    void OnContactBegin(const Platform::Collision&) override { ++reports_; }
    void OnContactStay(const Platform::Collision&) override { ++reports_; }
    void OnContactEnd(const Platform::Collision&) override { ++reports_; }

private:
    std::int64_t& reports_;
};

Platform::Vector3 ToVector(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

class OurWorld {
public:
    explicit OurWorld(int k) : engine_(Options()), k_(k) {
        auto& scene = engine_.CreateScene("Bench", 0);
        auto& physics = Platform::PhysicsWorld::Of(engine_);
        physics.Layers().SetLayerName(8, "Table");
        physics.Layers().SetLayerName(9, "Ground");
        // SetSize takes full extents where Bullet's shape takes half, hence the doubling: the
        // table is 20 x 1 x 200.
        AddStatic(scene, "Table", 8, {0, 0, 0}, ToVector(kTableHalf * 2));
        AddStatic(scene, "Floor", 9, {0, -5, 0}, ToVector(kFloorHalf * 2));
        for (int i = 0; i < k; ++i) {
            auto& object = scene.CreateObject("Box");
            auto& body = object.AddComponent<Platform::Rigidbody>();
            body.SetDrag(kDrag);
            body.SetAngularDrag(kAngularDrag);
            object.AddComponent<Platform::BoxCollider>().SetSize(ToVector(kBoxHalf * 2));
            object.AddComponent<ContactCounter>(reports_);
            boxes_.push_back(&body);
        }
        Reset();
        engine_.Frame(kStep); // first-frame calls
        // Undoes the movement of that first frame. Its contact reports stay in the total, which is
        // why the benchmark subtracts a starting value.
        Reset();
    }
    void Reset() {
        for (int i = 0; i < k_; ++i) {
            Platform::Rigidbody& body = *boxes_[static_cast<std::size_t>(i)];
            body.GetTransform().SetPositionAndRotation(ToVector(StartOf(i, k_)), Platform::Quaternion(1, 0, 0, 0));
            body.SetVelocity(ToVector(VelocityOf(i)));
            body.SetAngularVelocity({0, 0, 0});
        }
    }
    void Step() { engine_.Frame(kStep); }
    float SpeedOfFirst() const { return glm::length(boxes_.front()->Velocity()); }
    std::int64_t Reports() const { return reports_; }

private:
    static Platform::EngineOptions Options() {
        Platform::EngineOptions options;
        options.consoleLog = false;
        return options;
    }
    // Adds a collider but no Rigidbody, the counterpart of the zero mass in BareWorld.
    static void AddStatic(Platform::Scene& scene, const char* name, int layer, const Platform::Vector3& at,
                          const Platform::Vector3& size) {
        auto& object = scene.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Platform::BoxCollider>().SetSize(size);
    }

    AssembledEngine engine_;
    int k_;
    std::vector<Platform::Rigidbody*> boxes_;
    std::int64_t reports_ = 0;
};

// Works on either world through Reset and Step. The reset happens before the clock starts, so the
// returned seconds cover the 100 steps alone.
template <typename World>
double RunEpisode(World& world) {
    world.Reset();
    const auto start = Clock::now();
    for (int step = 0; step < kStepsPerEpisode; ++step) world.Step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Per step: bare Bullet's cost, ours, their ratio (goal: at most 1.2), our heap allocations and
// contact reports. Episodes alternate so both see the same machine state.
void BM_SlidingBoxes(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    BareWorld bare(k);
    OurWorld ours(k);
    RunEpisode(bare); // warm up caches, pair tables and pools
    RunEpisode(ours);

    double bareSeconds = 0.0;
    double ourSeconds = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t episodes = 0;
    // Taken after the warm-up, so the per-step figure covers the measured episodes.
    const std::int64_t reportsBefore = ours.Reports();
    for (auto _ : state) {
        bareSeconds += RunEpisode(bare);
        // Opened after the bare episode, so Bullet's own run is not counted against our layer.
        BenchSupport::AllocationScope scope;
        ourSeconds += RunEpisode(ours);
        allocations += scope.Count();
        ++episodes;
    }
    // Ten episodes make 1000 steps, so 0.05 s in total would show as 50 us per step. The time the
    // library itself reports covers both worlds together, so the comparison is in these counters.
    const double steps = static_cast<double>(episodes) * kStepsPerEpisode;
    state.counters["bare_us"] = bareSeconds / steps * 1e6;
    state.counters["ours_us"] = ourSeconds / steps * 1e6;
    state.counters["ratio"] = ourSeconds / bareSeconds;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["reports_per_step"] = static_cast<double>(ours.Reports() - reportsBefore) / steps;
    // Both simulate the same motion: the first box ends an episode at about the same speed.
    state.counters["speed_diff"] = std::fabs(bare.SpeedOfFirst() - ours.SpeedOfFirst());
}
BENCHMARK(BM_SlidingBoxes)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
