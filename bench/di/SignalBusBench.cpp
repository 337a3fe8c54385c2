/*
 * Measures firing a signal on a child bus when both the declaration and the subscribers are on its
 * parent, so each fire has to travel up one level.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/di/SignalBus.h"

namespace {

struct LevelFinishedSignal {
    int level = 0;
    bool success = false;
};

// Firing a signal that the parent bus declares, from a child bus, to two subscribers.
void BM_SignalFireThroughChild(benchmark::State& state) {
    auto game = std::make_shared<Platform::SignalBus>();
    game->DeclareSignal<LevelFinishedSignal>();
    // Nothing is declared or subscribed on this bus itself; it is given the parent to pass signals
    // on to.
    Platform::SignalBus level(game);
    int total = 0;
    game->Subscribe<LevelFinishedSignal>([&](const LevelFinishedSignal& s) { total += s.level; });
    // A handler may leave out the signal argument. Each fire adds 2 to total, the level of 1 plus
    // this increment, so 10 fires give 20.
    game->Subscribe<LevelFinishedSignal>([&] { ++total; });

    std::uint64_t allocations = 0;
    std::int64_t fires = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        level.Fire(LevelFinishedSignal{1, true});
        allocations += scope.Count();
        ++fires;
    }
    benchmark::DoNotOptimize(total);
    state.counters["allocs_per_fire"] = static_cast<double>(allocations) / static_cast<double>(fires);
}
BENCHMARK(BM_SignalFireThroughChild);

} // namespace
