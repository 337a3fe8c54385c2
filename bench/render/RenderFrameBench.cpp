/*
 * Measures the time and heap allocations of whole engine frames under four loads: a growing trail,
 * particle systems, animated characters, and a crowd of characters with particles. Each benchmark
 * builds its own engine and scene, then hands MeasureFrames a callback that does the per-frame
 * work a game would do, such as adding a trail point or firing a trigger. MeasureFrames first runs
 * untimed frames to bring the scene to a steady state, then times the callback and the frame
 * together. State captured by the callback carries on from the warm-up into the measured frames.
 */
#include <benchmark/benchmark.h>
#include <string>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/IAnimationEventReceiver.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SplinePath.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Console logging is off so that writing messages does not add to the frame times.
Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

template <typename Body>
void MeasureFrames(benchmark::State& state, Platform::Engine& engine, Body&& beforeFrame) {
    // 120 frames are 2 simulated seconds, as long as a particle lives here, so by the end the
    // oldest particles are dying while new ones appear and the live count has levelled off.
    for (int i = 0; i < 120; ++i) {
        beforeFrame();
        engine.Frame(kFrame);
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        // Inside the scope on purpose: the callback's own work and allocations belong to the cost
        // of a frame.
        beforeFrame();
        engine.Frame(kFrame);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

// A trail that gains a point every frame and its ribbon rebuilt; after `points` points it starts
// over, as the next roll's trail would. Its buffers were reserved once.
void BM_TrailPointPerFrame(benchmark::State& state) {
    AssembledEngine engine(QuietOptions());
    auto& object = engine.CreateScene("Bench", 0).CreateObject("Trail");
    object.AddComponent<Platform::MeshFilter>();
    auto& path = object.AddComponent<Platform::SplinePath>();
    const int points = static_cast<int>(state.range(0));
    path.Reserve(points);
    float z = 0.0f;
    MeasureFrames(state, engine, [&] {
        // Checked before adding, so the path does not grow past the limit. With 100 points,
        // warm-up call 101 clears the path and measuring starts at 20 points; with 1000 it starts
        // at 120. The result is thus an average over trails of many lengths.
        if (path.ControlPointCount() >= points) path.ClearControlPoints();
        // Not reset when the path is cleared, so the next trail begins 0.05 beyond the end of the
        // last one.
        z += 0.05f;
        path.AddControlPoint({0.1f * std::sin(z), 0.0f, z});
    });
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TrailPointPerFrame)->Arg(100)->Arg(1000);

// `systems` looping systems emitting 200 particles a second, each 2 s alive: about 400 live each.
void BM_ParticleSystemsFrame(benchmark::State& state) {
    AssembledEngine engine(QuietOptions());
    auto& scene = engine.CreateScene("Bench", 0);
    Platform::ParticleSystem::Settings settings;
    settings.rateOverTime = 200.0f;
    settings.startLifetime = 2.0f;
    settings.gravityModifier = 1.0f;
    settings.bursts = {{0.5f, 50}};
    for (int i = 0; i < state.range(0); ++i) {
        // Added uncreated so that the settings are already in place when CreateComponent runs.
        auto& system =
            scene.CreateObject("Effect " + std::to_string(i)).AddUncreatedComponent<Platform::ParticleSystem>();
        system.SetSettings(settings);
        engine.CreateComponent(system);
    }
    // Nothing to do before a frame: the looping systems emit by themselves as time advances.
    MeasureFrames(state, engine, [] {});
    state.counters["systems"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ParticleSystemsFrame)->Arg(1)->Arg(10);

// The track paths must match the child objects the benchmarks build, Body and Arm below it, and
// the event's function must match the string ThrowCounter compares with. Both clips drive
// Body/Arm, so a cross-fade has two rotations to blend there, while Body is moved by Idle alone.
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "throw", "type": "Trigger"}],
  "clips": [
    {"name": "Idle", "duration": 1, "loop": true,
     "tracks": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.1, 0]}, {"time": 1, "value": [0, 0, 0]}]},
                {"path": "Body/Arm", "property": "rotation", "interpolation": "Smooth", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}]},
    {"name": "Throw", "duration": 0.5,
     "tracks": [{"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-120, 0, 0]}]}],
     "events": [{"time": 0.3, "function": "OnThrowEvent"}]}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Throw", "clip": "Throw"}],
  "transitions": [{"from": "Idle", "to": "Throw", "conditions": [{"parameter": "throw"}], "duration": 0.1},
                  {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.2}]})";

// Sits on the same object as the Animator, so the release event of the Throw clip has a receiver.
// Events with other names leave the count unchanged.
class ThrowCounter : public Platform::Component, public Platform::IAnimationEventReceiver {
public:
    int throws = 0;
    void OnAnimationEvent(const std::string& function) override { throws += function == "OnThrowEvent" ? 1 : 0; }
};

// `characters` animated figures, each throwing every second: cross-fades, poses and the release event.
void BM_AnimatorsFrame(benchmark::State& state) {
    AssembledEngine engine(QuietOptions());
    auto& scene = engine.CreateScene("Bench", 0);
    // Parsed once, before the measured frames, and handed to all the animators.
    const auto controller = Platform::AnimatorController::Parse(
        *Platform::JsonFile::ParseShared(kCharacter, "Character.json"), "Character.json");
    std::vector<Platform::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto& root = scene.CreateObject("Character " + std::to_string(i));
        // The inner call runs first and makes Body under the root; Arm then goes under Body, which
        // gives the path Body/Arm.
        scene.CreateObject("Arm", &scene.CreateObject("Body", &root));
        root.AddComponent<ThrowCounter>();
        auto& animator = root.AddComponent<Platform::Animator>();
        animator.SetController(controller);
        animators.push_back(&animator);
    }
    int frame = 0;
    MeasureFrames(state, engine, [&] {
        // Fires on frames 60 and 120 of the warm-up and then once per simulated second. All the
        // characters are triggered in the same frame, so the load comes in waves and the average
        // needs many frames to settle.
        if (++frame % 60 == 0) {
            for (auto* animator : animators) animator->SetTrigger("throw");
        }
    });
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(1)->Arg(8)->Arg(256);

// A crowd: 256 animated figures throwing every second and 5 effects of about 400 live particles
// each (about 2,000 in all), one frame of both.
void BM_CrowdWithParticlesFrame(benchmark::State& state) {
    AssembledEngine engine(QuietOptions());
    auto& scene = engine.CreateScene("Bench", 0);
    const auto controller = Platform::AnimatorController::Parse(
        *Platform::JsonFile::ParseShared(kCharacter, "Character.json"), "Character.json");
    std::vector<Platform::Animator*> animators;
    // Three objects per character, so 768 in the scene before the effects are added.
    for (int i = 0; i < 256; ++i) {
        auto& root = scene.CreateObject("Character " + std::to_string(i));
        scene.CreateObject("Arm", &scene.CreateObject("Body", &root));
        root.AddComponent<ThrowCounter>();
        auto& animator = root.AddComponent<Platform::Animator>();
        animator.SetController(controller);
        animators.push_back(&animator);
    }
    // Same emission as in the particle benchmark but without the burst, so the live count stays
    // near 200 x 2 = 400 per system.
    Platform::ParticleSystem::Settings settings;
    settings.rateOverTime = 200.0f;
    settings.startLifetime = 2.0f;
    settings.gravityModifier = 1.0f;
    std::vector<Platform::ParticleSystem*> systems;
    for (int i = 0; i < 5; ++i) {
        auto& system =
            scene.CreateObject("Effect " + std::to_string(i)).AddUncreatedComponent<Platform::ParticleSystem>();
        system.SetSettings(settings);
        engine.CreateComponent(system);
        // Kept so that the particles can be counted after the run.
        systems.push_back(&system);
    }
    int frame = 0;
    MeasureFrames(state, engine, [&] {
        if (++frame % 60 == 0) {
            for (auto* animator : animators) animator->SetTrigger("throw");
        }
    });
    // A single sample taken after the last frame, not an average: it confirms that the scene
    // really held about 5 x 400 = 2000 particles.
    std::size_t live = 0;
    for (auto* system : systems) live += system->Particles().size();
    state.counters["live_particles"] = static_cast<double>(live);
}
BENCHMARK(BM_CrowdWithParticlesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
