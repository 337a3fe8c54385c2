#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/di/DiContainer.h"

namespace {

struct Settings {
    float speed = 1.0f;
};

struct State {
    virtual ~State() = default;
    std::shared_ptr<Settings> settings;
    int levelIndex = 0;
    virtual void Inject(Platform::Injector& injector) { injector.Field(settings).Field(levelIndex, "LevelIndex"); }
};
struct ThrowState : State {};

// A player's context below a level's below the scene's, as in the game: the resolve walks up.
struct Contexts {
    std::shared_ptr<Platform::DiContainer> scene = Platform::DiContainer::Create();
    std::shared_ptr<Platform::DiContainer> level = scene->CreateChild();
    std::shared_ptr<Platform::DiContainer> player = level->CreateChild();

    Contexts() {
        scene->Bind<Settings>().AsSingle();
        level->Bind<int>().WithId("LevelIndex").FromInstance(3);
        player->Bind<State>().To<ThrowState>().AsPerRequest();
    }
};

// Runs `resolve` once per iteration and reports the heap allocations per resolve.
template <typename F>
void MeasureResolves(benchmark::State& state, F resolve) {
    std::uint64_t allocations = 0;
    std::int64_t resolves = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        auto resolved = resolve();
        benchmark::DoNotOptimize(resolved.get());
        allocations += scope.Count();
        ++resolves;
    }
    state.counters["allocs_per_resolve"] = static_cast<double>(allocations) / static_cast<double>(resolves);
}

// A single binding two contexts up: the lookup walk and a shared_ptr copy.
void BM_ResolveSingleFromGrandchild(benchmark::State& state) {
    Contexts contexts;
    MeasureResolves(state, [&] { return contexts.player->Resolve<Settings>(); });
}
BENCHMARK(BM_ResolveSingleFromGrandchild);

// A per-request binding bound to a derived class: a new object, injected with a single and a value
// from the enclosing contexts (what a state machine does on every state entry).
void BM_ResolvePerRequestInjected(benchmark::State& state) {
    Contexts contexts;
    MeasureResolves(state, [&] { return contexts.player->Resolve<State>(); });
}
BENCHMARK(BM_ResolvePerRequestInjected);

} // namespace
