#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Material.h"

namespace Platform {

class FieldReader;

// Particles simulated on the CPU: emitted from this object's position into a cone around its
// forward axis, moving under gravity, living a fixed time. The window backend draws each live
// particle as a camera-facing quad of its size and colour with Material().
//
// Playback: Play starts a cycle of Duration seconds; a looping system starts the next cycle when
// one ends, a non-looping one stops emitting and finishes once its last particle has died. Over a
// cycle it emits RateOverTime particles per second and each burst's count when the cycle passes
// the burst's time. Stop ends the emission and lets the live particles play out (or clears them).
// The emission flag pauses emitting without stopping the cycle's clock.
//
// Time: the engine's game time (the unscaled time with `unscaledTime`), advanced in OnFrame, so a
// system on an inactive object or a disabled one stands still. Randomness comes from its own
// generator, seeded by `randomSeed` or, when that is 0, by the engine's generator at creation.
// The particle buffer holds at most `maxParticles` and is allocated when the settings are set:
// simulating allocates nothing.
class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f; // seconds into the cycle
        int count = 30;
        void ReadFields(FieldReader& fields);
    };

    // Construction defaults in one place; scene data reads the same names.
    struct Settings {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        float gravityModifier = 0.0f;
        // At most kParticleLimit: the buffer is allocated whole, so a data file must not ask for
        // gigabytes.
        static constexpr int kParticleLimit = 100000;
        int maxParticles = 1000;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
        float shapeAngle = 25.0f; // half-angle of the emission cone in degrees, 0..180
        bool emissionEnabled = true;
        bool unscaledTime = false;
        std::uint64_t randomSeed = 0;

        // What is wrong with these settings, or nullptr: duration and lifetime above 0, counts,
        // sizes, speeds and rates not negative, the particle limit within kParticleLimit, burst
        // times within [0, duration), angle in 0..180.
        const char* Problem() const;
        void ReadFields(FieldReader& fields);
    };

    struct Particle {
        Vector3 position{0.0f}; // world space
        Vector3 velocity{0.0f};
        Color color;
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    ParticleSystem();

    const Settings& GetSettings() const { return settings_; }
    // Replaces the settings; std::invalid_argument (naming this object and the problem) for bad ones.
    // A smaller particle limit drops the youngest particles beyond it.
    void SetSettings(Settings settings);

    float Duration() const { return settings_.duration; }
    bool Loop() const { return settings_.loop; }
    bool PlayOnAwake() const { return settings_.playOnAwake; }
    float StartLifetime() const { return settings_.startLifetime; }
    bool EmissionEnabled() const { return settings_.emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { settings_.emissionEnabled = enabled; }

    // Starts a cycle from its beginning; does nothing while already playing.
    void Play();
    // Ends playing: no more particles are emitted; with `clear` the live ones vanish at once.
    void Stop(bool clear = false);
    // Removes every live particle; playing goes on.
    void Clear();
    // Emits `count` particles now (as far as the buffer has room), playing or not.
    void Emit(int count);
    // Advances the system by `seconds` as a frame of that length would (OnFrame does this).
    void Simulate(float seconds);

    // Between Play and Stop, until a non-looping system has ended its cycle and its particles died.
    bool IsPlaying() const { return playing_; }
    // Playing, within its cycle, with emission enabled.
    bool IsEmitting() const;
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float PlaybackTime() const { return static_cast<float>(time_); }

    std::span<const Particle> Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Scene data: the names of Settings.
    void ReadFields(FieldReader& fields);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void EmitOne();
    void EmitForInterval(double from, double to);
    void AgeParticles(float seconds);
    Vector3 Gravity() const;

    Settings settings_;
    std::vector<Particle> particles_;
    std::shared_ptr<Material> material_;
    Random random_;
    // Doubles, so that long runs do not drift off the burst times.
    double time_ = 0.0;
    double rateCarry_ = 0.0;
    bool playing_ = false;
    bool cycleEnded_ = false;
};

} // namespace Platform
