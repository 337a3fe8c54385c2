/*
 * Counts and inspects particles after known stretches of time, to pin down when a system emits,
 * when it ends and how its particles move. Time advances either through engine steps, which also
 * exercise the choice of clock, or through Simulate, which moves one system by itself. Long
 * lifetimes and a rate of zero are used to isolate one effect, and fixed seeds make runs
 * repeatable.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace Platform;

// A step that adds up exactly in binary.
constexpr float kStep = 0.125f;

class ParticleSystemTest : public TestSupport::EngineFixture {
protected:
    // The component is added without being created, given its settings and only then created.
    // Created first, it would decide whether to play on awake from the default settings.
    ParticleSystem& MakeSystem(ParticleSystem::Settings settings, const std::string& name = "Effect") {
        auto& object = CreateObject(name);
        auto& system = object.AddUncreatedComponent<ParticleSystem>();
        system.SetSettings(std::move(settings));
        GetEngine().CreateComponent(system);
        return system;
    }
    // At 8 per second, one particle is due in each step of 0.125 s. The bursts add 5 at the start
    // and 3 at 1 s.
    static ParticleSystem::Settings OneShot() {
        ParticleSystem::Settings settings;
        settings.loop = false;
        settings.duration = 2.0f;
        settings.startLifetime = 1.5f;
        settings.rateOverTime = 8.0f;
        settings.bursts = {{0.0f, 5}, {1.0f, 3}};
        settings.randomSeed = 7;
        return settings;
    }
};

TEST_F(ParticleSystemTest, OneShotEmitsItsRateAndBurstsThenFinishesWhenTheLastParticleDies) {
    auto& system = MakeSystem(OneShot());
    ASSERT_TRUE(system.IsPlaying()) << "plays on creation by default";
    StepSeconds(0.5f, kStep);
    EXPECT_EQ(system.ParticleCount(), 5 + 4);
    StepSeconds(1.5f, kStep);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "particles are still alive";
    // At 2 s, whatever was born up to 0.5 s has outlived its 1.5 s: the first burst and four from
    // the rate. Of the 16 emitted by the rate, 12 remain.
    EXPECT_EQ(system.ParticleCount(), 3 + 12) << "the second burst and the last 1.5 s of rate; the first ones died";
    // The last particle was born at 2 s: duration plus lifetime, 3.5 s, is the end.
    StepSeconds(1.375f, kStep);
    EXPECT_TRUE(system.IsAlive());
    StepSeconds(kStep, kStep);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsFireOncePerCycleAlsoWhenAFrameSpansSeveral) {
    ParticleSystem::Settings settings;
    settings.duration = 1.0f;
    // No particle dies during the test, so the count is the total emitted so far.
    settings.startLifetime = 100.0f;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 1}, {0.5f, 10}};
    settings.randomSeed = 3;
    auto& system = MakeSystem(settings);
    system.Simulate(0.25f);
    EXPECT_EQ(system.ParticleCount(), 1);
    system.Simulate(2.5f); // from 0.25 to 2.75: bursts at 0.5, 1, 1.5, 2, 2.5
    // The bursts at 0.5, 1.5 and 2.5 give ten each, and the cycle starts at 1 and 2 give one each.
    EXPECT_EQ(system.ParticleCount(), 1 + 3 * 10 + 2);
    // The playback time wraps at the duration: 2.75 s is 0.75 s into the third cycle.
    EXPECT_NEAR(system.PlaybackTime(), 0.75f, 1e-5f);
    EXPECT_TRUE(system.IsEmitting());
}

TEST_F(ParticleSystemTest, StopClearEmissionFlagAndTheParticleLimit) {
    auto settings = OneShot();
    settings.loop = true;
    settings.maxParticles = 12;
    settings.startLifetime = 100.0f;
    auto& system = MakeSystem(settings);
    system.Simulate(0.5f);
    // 5 from the first burst and 0.5 s * 8 from the rate.
    ASSERT_EQ(system.ParticleCount(), 9);

    system.SetEmissionEnabled(false);
    system.Simulate(0.6f); // passes the burst at 1 s while emission is off
    EXPECT_EQ(system.ParticleCount(), 9);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());

    system.SetEmissionEnabled(true);
    // Asks for 50 with 9 alive and a limit of 12, so three fit and the rest are dropped.
    system.Emit(50);
    EXPECT_EQ(system.ParticleCount(), 12) << "the buffer holds at most maxParticles";

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive()) << "stopping lets the particles play out";
    system.Simulate(5.0f);
    EXPECT_EQ(system.ParticleCount(), 12) << "a stopped system emits nothing";
    // With true, the living particles are removed as well.
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());

    system.Play();
    EXPECT_EQ(system.PlaybackTime(), 0.0f);
    // Too short for the rate to add anything (0.01 * 8 = 0.08), so only the burst at time 0
    // counts.
    system.Simulate(0.01f);
    EXPECT_EQ(system.ParticleCount(), 5) << "a new cycle begins with its first burst";
}

TEST_F(ParticleSystemTest, ParticlesFlyInTheConeUnderTheWorldsGravity) {
    // Gravity points along z, across the upward cone, so its effect is easy to tell from the
    // launch direction.
    PhysicsWorld::Of(GetEngine()).SetGravity({0, 0, -10});
    ParticleSystem::Settings settings;
    settings.rateOverTime = 0.0f;
    settings.startSpeed = 2.0f;
    settings.shapeAngle = 30.0f;
    settings.gravityModifier = 0.5f;
    settings.startSize = 0.25f;
    settings.startColor = {1, 0, 0, 0.5f};
    settings.randomSeed = 11;
    auto& system = MakeSystem(settings);
    system.GetTransform().SetPosition({0, 5, 0});
    system.GetTransform().SetEulerAngles({-90, 0, 0}); // forward is up
    system.Emit(200);
    for (const auto& particle : system.Particles()) {
        const Vector3 direction = glm::normalize(particle.velocity);
        // The angle from the axis is at most 30 degrees, so the upward part of a unit direction is
        // at least cos(30°), about 0.866.
        ASSERT_GE(direction.y, std::cos(glm::radians(30.0f)) - 1e-4f);
        ASSERT_NEAR(glm::length(particle.velocity), 2.0f, 1e-4f);
        ASSERT_EQ(particle.position, Vector3(0, 5, 0));
        ASSERT_EQ(particle.size, 0.25f);
        ASSERT_EQ(particle.color, Color(1, 0, 0, 0.5f));
    }
    const Vector3 before = system.Particles()[0].velocity;
    system.Simulate(0.1f);
    // Gravity 10 * modifier 0.5 * 0.1 s = 0.5 added along -z.
    EXPECT_LT(glm::length(system.Particles()[0].velocity - (before + Vector3(0, 0, -0.5f))), 1e-5f);

    // The same seed gives the same particles.
    auto& twin = MakeSystem(settings, "Twin");
    twin.GetTransform().SetPosition({0, 5, 0});
    twin.GetTransform().SetEulerAngles({-90, 0, 0});
    // One particle is enough: the first of a sequence is the same whether 1 or 200 are emitted.
    // The twin needs the same rotation, as velocities are in world space.
    twin.Emit(1);
    EXPECT_EQ(twin.Particles()[0].velocity, before);
}

TEST_F(ParticleSystemTest, FollowsGameTimeOrUnscaledTimeAndPlayOnAwake) {
    auto scaled = OneShot();
    scaled.bursts.clear();
    auto unscaled = scaled;
    unscaled.unscaledTime = true;
    auto idle = scaled;
    idle.playOnAwake = false;
    auto& game = MakeSystem(scaled, "Game");
    auto& real = MakeSystem(unscaled, "Real");
    auto& waiting = MakeSystem(idle, "Waiting");
    // Game time now stands still, so only the system on unscaled time moves on: 0.5 s * 8 = 4
    // particles, the bursts having been cleared.
    GetEngine().GetTime().SetTimeScale(0.0f);
    StepSeconds(0.5f, kStep);
    EXPECT_EQ(game.ParticleCount(), 0);
    EXPECT_EQ(real.ParticleCount(), 4);
    EXPECT_FALSE(waiting.IsPlaying());
    EXPECT_EQ(waiting.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RefusesBadSettings) {
    auto& system = MakeSystem({});
    // Each case starts from default settings and changes one field, so the refusal can only come
    // from that field.
    const auto refused = [&](auto change) {
        ParticleSystem::Settings settings;
        change(settings);
        EXPECT_THROW(system.SetSettings(settings), std::invalid_argument);
    };
    refused([](auto& s) { s.duration = 0.0f; });
    refused([](auto& s) { s.startLifetime = -1.0f; });
    refused([](auto& s) { s.maxParticles = -1; });
    refused([](auto& s) { s.maxParticles = ParticleSystem::Settings::kParticleLimit + 1; });
    // The default duration is 5, so a burst exactly at the end is already refused.
    refused([](auto& s) { s.bursts = {{5.0f, 1}}; });
    refused([](auto& s) { s.shapeAngle = 200.0f; });
    EXPECT_EQ(system.Duration(), 5.0f) << "a refused change leaves the settings";
}

} // namespace
