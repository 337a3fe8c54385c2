/*
 * Measures one Raise on an event with a mix of lambda and member-function subscribers. They all
 * subscribe before the loop, so the time and the allocation count cover delivery alone.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/events/Event.h"

namespace {

struct Sink {
    int total = 0;
    void Add(int v) { total += v; }
};

// Raising an event with 4 subscribers (two lambdas, two member functions): time and allocations.
void BM_EventRaise4(benchmark::State& state) {
    Platform::Event<int> event;
    Sink a, b;
    int lambdaTotal = 0;
    // The two lambdas cancel out: after 1000 raises lambdaTotal is 0 and each sink holds 1000.
    // Using the totals afterwards keeps the handlers' work from being optimised away.
    event.Subscribe([&](int v) { lambdaTotal += v; });
    event.Subscribe(&a, &Sink::Add);
    event.Subscribe([&](int v) { lambdaTotal -= v; });
    event.Subscribe(&b, &Sink::Add);

    std::uint64_t allocations = 0;
    std::int64_t raises = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        event.Raise(1);
        allocations += scope.Count();
        ++raises;
    }
    benchmark::DoNotOptimize(lambdaTotal + a.total + b.total);
    state.counters["allocs_per_raise"] = static_cast<double>(allocations) / static_cast<double>(raises);
}
BENCHMARK(BM_EventRaise4);

} // namespace
