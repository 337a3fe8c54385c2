/*
 * Advances CPU particles step by step and decides when new ones appear. OnFrame passes the frame's
 * time to Simulate, which ages the live particles and then, while a cycle runs, lets
 * EmitForInterval turn the elapsed stretch into a number of particles for Emit to create. Settings
 * replace the current ones only after Problem accepts them, so the timing code can rely on a
 * duration above 0. playing_ and cycleEnded_ together tell a running cycle from one that only
 * waits for its last particles to die.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {
namespace {

const Vector3 kDefaultGravity(0.0f, -9.81f, 0.0f);

// How many of the times t, t + period, t + 2 period... fall in [from, to).
int CrossingsOf(double t, double period, double from, double to) {
    // Finds the whole numbers k with from <= t + k * period < to. For t = 1, period = 5 and the
    // stretch 4 to 12, first is 1 and last is 2, the times 6 and 11. A time equal to `to` is left
    // to the next stretch, so adjoining steps count it once.
    const double first = std::max(0.0, std::ceil((from - t) / period));
    const double last = std::ceil((to - t) / period) - 1.0;
    return last >= first ? static_cast<int>(last - first) + 1 : 0;
}

} // namespace

void ParticleSystem::Burst::ReadFields(FieldReader& fields) { fields("time", time)("count", count); }

const char* ParticleSystem::Settings::Problem() const {
    // The float checks are negated conditions so that a NaN, which fails every such comparison, is
    // refused too.
    if (!(duration > 0.0f)) return "the duration must be above 0 seconds";
    if (!(startLifetime > 0.0f)) return "the start lifetime must be above 0 seconds";
    if (!(startSpeed >= 0.0f) || !(startSize >= 0.0f)) return "start speed and size must not be negative";
    if (maxParticles < 0) return "the particle limit must not be negative";
    if (maxParticles > kParticleLimit) return "the particle limit must not be above 100000";
    if (!(rateOverTime >= 0.0f)) return "the rate over time must not be negative";
    if (!(shapeAngle >= 0.0f && shapeAngle <= 180.0f)) return "the shape angle must lie in 0..180 degrees";
    for (const Burst& burst : bursts) {
        if (burst.count < 0) return "a burst count must not be negative";
        if (!(burst.time >= 0.0f && burst.time < duration)) return "a burst time must lie within the duration";
    }
    return nullptr;
}

void ParticleSystem::Settings::ReadFields(FieldReader& fields) {
    fields("duration", duration)("loop", loop)("playOnAwake", playOnAwake)("startLifetime", startLifetime);
    fields("startSpeed", startSpeed)("startSize", startSize)("startColor", startColor)("gravityModifier",
                                                                                       gravityModifier);
    fields("maxParticles", maxParticles)("rateOverTime", rateOverTime)("bursts", bursts)("shapeAngle", shapeAngle);
    fields("emissionEnabled", emissionEnabled)("unscaledTime", unscaledTime)("randomSeed", randomSeed);
}

ParticleSystem::ParticleSystem() : material_(std::make_shared<Material>("Default-Particle", "Particles/Unlit")) {
    material_->SetTransparent(true);
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleSystem::SetSettings(Settings settings) {
    if (const char* problem = settings.Problem()) {
        throw std::invalid_argument("ParticleSystem '" + Owner().Name() + "': " + problem);
    }
    settings_ = std::move(settings);
    const auto limit = static_cast<std::size_t>(settings_.maxParticles);
    if (particles_.size() > limit) particles_.resize(limit);
    // EmitOne stops at this limit, so with the room reserved here its emplace_back does not
    // reallocate.
    particles_.reserve(limit);
}

bool ParticleSystem::IsEmitting() const { return playing_ && !cycleEnded_ && settings_.emissionEnabled; }

void ParticleSystem::Play() {
    // A non-looping system past its cycle still counts as playing while particles live, so it can
    // restart only once they have died or after Stop.
    if (playing_) return;
    playing_ = true;
    cycleEnded_ = false;
    time_ = 0.0;
    rateCarry_ = 0.0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    cycleEnded_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f)) return;
    // Ageing comes before emission, so particles born in this step keep age 0 and first move in
    // the next one.
    AgeParticles(seconds);
    if (!playing_) return;
    if (!cycleEnded_) {
        const double from = time_;
        const double to = time_ + seconds;
        if (settings_.loop) {
            EmitForInterval(from, to);
            // With a duration of 5, a step from 4.9 to 5.2 leaves the clock at about 0.2.
            // EmitForInterval got the unwrapped end, so it counts bursts on both sides of the
            // seam.
            time_ = std::fmod(to, settings_.duration);
        } else if (to >= settings_.duration) {
            EmitForInterval(from, settings_.duration);
            time_ = settings_.duration;
            cycleEnded_ = true;
        } else {
            EmitForInterval(from, to);
            time_ = to;
        }
    }
    // Tested after emission, so particles born in the cycle's last step keep the system playing.
    if (cycleEnded_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitForInterval(double from, double to) {
    // Simulate moves the clock on regardless, so bursts passed while emission is off are skipped,
    // not postponed.
    if (!settings_.emissionEnabled) return;
    // Fractions of a particle carry over between steps: at 10 per second, 0.25 s gives 2.5, so 2
    // are emitted and 0.5 waits in rateCarry_.
    rateCarry_ += settings_.rateOverTime * (to - from);
    const int fromRate = static_cast<int>(rateCarry_);
    rateCarry_ -= fromRate;
    int count = fromRate;
    for (const Burst& burst : settings_.bursts) {
        const int times = settings_.loop ? CrossingsOf(burst.time, settings_.duration, from, to)
                                         : (burst.time >= from && burst.time < to);
        count += burst.count * times;
    }
    Emit(count);
}

void ParticleSystem::EmitOne() {
    if (particles_.size() >= static_cast<std::size_t>(settings_.maxParticles)) return;
    const Transform& transform = GetTransform();
    // A uniform direction within the cone around forward.
    const float cosLimit = std::cos(settings_.shapeAngle * std::numbers::pi_v<float> / 180.0f);
    // Equal ranges of the cosine cover equal areas of the sphere, so an even draw here does not
    // crowd directions near the axis. An angle of 0 gives only forward, 180 the whole sphere.
    const float cosTheta = 1.0f - random_.Value() * (1.0f - cosLimit);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Value() * 2.0f * std::numbers::pi_v<float>;
    const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Particle& particle = particles_.emplace_back();
    particle.position = transform.Position();
    particle.velocity = transform.Rotation() * local * settings_.startSpeed;
    particle.color = settings_.startColor;
    particle.size = settings_.startSize;
    particle.lifetime = settings_.startLifetime;
}

void ParticleSystem::AgeParticles(float seconds) {
    if (particles_.empty()) return;
    const Vector3 pull = Gravity() * settings_.gravityModifier * seconds;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put because the particle moved here has not been aged
            // yet.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        particle.velocity += pull;
        particle.position += particle.velocity * seconds;
        ++i;
    }
}

Vector3 ParticleSystem::Gravity() const {
    if (settings_.gravityModifier == 0.0f) return Vector3(0.0f);
    const PhysicsWorld* world = GetEngine().FindSystem<PhysicsWorld>();
    return world != nullptr ? world->Gravity() : kDefaultGravity;
}

void ParticleSystem::ReadFields(FieldReader& fields) {
    Settings settings = settings_;
    settings.ReadFields(fields);
    if (const char* problem = settings.Problem()) fields.Fail(fields.Path(), problem);
    SetSettings(std::move(settings));
}

void ParticleSystem::OnCreate() {
    // The generator is seeded only here; a randomSeed set later does not restart its sequence.
    random_.Seed(settings_.randomSeed != 0 ? settings_.randomSeed : GetEngine().GetRandom().NextUInt32());
}

void ParticleSystem::OnEnable() {
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnFrame() {
    // Most systems wait for their next burst: nothing to age or emit.
    if (!playing_ && particles_.empty()) return;
    const Time& time = GetEngine().GetTime();
    Simulate(settings_.unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

} // namespace Platform
