#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace {

class EmptyFrame : public Platform::Component {
public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

class Idle : public Platform::Component {};

Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

// Engine::Frame with N components that each have an empty per-frame call, plus as many idle ones.
// Reports nanoseconds per updating component per frame and heap allocations per frame.
void BM_EngineFrame(benchmark::State& state) {
    AssembledEngine engine(QuietOptions());
    auto& scene = engine.CreateScene("Bench", 0);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& object = scene.CreateObject("Object");
        object.AddComponent<EmptyFrame>();
        object.AddComponent<Idle>();
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f); // warm up: first frames, list compaction

    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        engine.Frame(1.0f / 60.0f);
        allocations += scope.Count();
        ++frames;
    }
    // Seconds per updating component per frame (printed with an SI prefix: "5n" is 5 ns).
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(frames) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000);

} // namespace
