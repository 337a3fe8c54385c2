#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/promise/Promise.h"

namespace {

using Platform::Promise;

constexpr int kSteps = 10;

void ReportPerStep(benchmark::State& state, std::uint64_t allocations, int stepsPerIteration) {
    const double steps = static_cast<double>(state.iterations()) * stepsPerIteration;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

// Time and heap allocations per step of a then-chain of kSteps + 1 steps. Argument 0: built on an
// already resolved promise, each step runs inside Then. Argument 1: built on a pending promise that
// is then resolved, the steps wait and run inside Resolve.
void BM_ThenChain(benchmark::State& state) {
    const bool pendingRoot = state.range(0) != 0;
    std::uint64_t allocations = 0;
    int total = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        Promise<int> root;
        if (!pendingRoot) root.Resolve(0);
        auto p = root;
        for (int i = 0; i < kSteps; ++i) p = p.Then([](int v) { return v + 1; });
        p.Then([&](int v) { total += v; });
        if (pendingRoot) root.Resolve(0);
        allocations += scope.Count();
    }
    benchmark::DoNotOptimize(total);
    ReportPerStep(state, allocations, kSteps + 1);
}
BENCHMARK(BM_ThenChain)->ArgName("pending_root")->Arg(0)->Arg(1);

// A screen-like chain of void steps where each step waits for a promise of its own (flattening).
void BM_FlattenedVoidChain(benchmark::State& state) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        Promise<void> root;
        auto p = root;
        for (int i = 0; i < kSteps; ++i) p = p.Then([] { return Promise<void>::Resolved(); });
        p.Done();
        root.Resolve();
        allocations += scope.Count();
    }
    ReportPerStep(state, allocations, kSteps);
}
BENCHMARK(BM_FlattenedVoidChain);

// All over 8 pending promises, resolved one by one.
void BM_AllOf8(benchmark::State& state) {
    std::uint64_t allocations = 0;
    std::size_t total = 0;
    std::vector<Promise<int>> inputs(8);
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        for (auto& input : inputs) input = Promise<int>();
        Promise<int>::All(inputs).Then([&](const std::vector<int>& values) { total += values.size(); });
        for (int i = 0; i < 8; ++i) inputs[static_cast<std::size_t>(i)].Resolve(i);
        allocations += scope.Count();
    }
    benchmark::DoNotOptimize(total);
    state.counters["allocs_per_all"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllOf8);

} // namespace
