#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FsyncCounter.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace {

// A store file in a fresh temporary folder on the machine's disk, removed afterwards.
class BenchStore {
public:
    BenchStore() : log_(false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tossmark-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of
        // pattern, not a constant string.
        folder_ = ::mkdtemp(pattern.data());
        store_ = std::make_unique<Platform::KeyValueStore>(folder_ / Platform::KeyValueStore::kFileName, log_);
    }
    ~BenchStore() {
        // The store goes before its folder is deleted, so it is not alive while its file
        // disappears.
        store_.reset();
        std::error_code ignored;
        // The overload with an error code reports failure without throwing a filesystem error,
        // which would end the program if it left a destructor.
        std::filesystem::remove_all(folder_, ignored);
    }
    Platform::KeyValueStore& Store() { return *store_; }

private:
    Platform::Log log_;
    std::filesystem::path folder_;
    std::unique_ptr<Platform::KeyValueStore> store_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Data Model Variable " + std::to_string(i));
    return keys;
}

// A flush of 100 changed keys (a third ints, a third floats, a third texts) waited for: one
// transaction, synchronous=FULL, on the writer thread. Changing the values is not timed.
void BM_Flush100ChangedKeys(benchmark::State& state) {
    BenchStore bench;
    auto& store = bench.Store();
    const auto keys = Keys(100);
    int round = 0;
    auto change = [&] {
        ++round;
        for (int i = 0; i < 100; ++i) {
            if (i % 3 == 0)
                store.SetInt(keys[i], round * 100 + i);
            else if (i % 3 == 1)
                store.SetFloat(keys[i], static_cast<float>(round) + 0.25f);
            else
                store.SetString(keys[i], "value " + std::to_string(round));
        }
    };
    change();
    store.FlushAndWait();
    for (auto _ : state) {
        state.PauseTiming();
        change();
        state.ResumeTiming();
        store.FlushAndWait();
    }
}
BENCHMARK(BM_Flush100ChangedKeys)->Unit(benchmark::kMillisecond);

// A flush with one changed key waited for: the fixed cost of a durable transaction.
void BM_Flush1ChangedKey(benchmark::State& state) {
    BenchStore bench;
    auto& store = bench.Store();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Level Index", ++value);
        store.FlushAndWait();
    }
}
BENCHMARK(BM_Flush1ChangedKey)->Unit(benchmark::kMillisecond);

// What a save costs the frame's thread: handing one changed key to the writer (the write itself
// is waited for untimed).
void BM_FlushHandOver1ChangedKey(benchmark::State& state) {
    BenchStore bench;
    auto& store = bench.Store();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Level Index", ++value);
        benchmark::DoNotOptimize(store.Flush());
        state.PauseTiming();
        store.WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlushHandOver1ChangedKey)->Unit(benchmark::kMicrosecond);

// Making a new store file (schema, sync, rename) and opening it; counts the fsyncs it takes.
void BM_CreateNewStore(benchmark::State& state) {
    std::uint64_t fsyncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchStore>();
        state.ResumeTiming();
        const std::uint64_t before = BenchSupport::FsyncCount();
        benchmark::DoNotOptimize(bench->Store().GetInt("Level Index"));
        fsyncs += BenchSupport::FsyncCount() - before;
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["fsyncs"] = static_cast<double>(fsyncs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CreateNewStore)->Unit(benchmark::kMillisecond);

void BM_FlushNothingChanged(benchmark::State& state) {
    BenchStore bench;
    auto& store = bench.Store();
    store.SetInt("Level Index", 1);
    store.FlushAndWait();
    for (auto _ : state) store.Flush();
}
BENCHMARK(BM_FlushNothingChanged);

// Reads and writes in memory, in a store of 1000 keys; counters give heap allocations per call.
template <typename Operation>
void RunInMemory(benchmark::State& state, Operation operation) {
    BenchStore bench;
    auto& store = bench.Store();
    const auto keys = Keys(1000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<int>(i));
        store.SetString(keys[i] + " text", "some text");
    }
    store.FlushAndWait();
    std::uint64_t allocations = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        operation(store, keys[static_cast<std::size_t>(calls) % keys.size()], calls);
        allocations += scope.Count();
        ++calls;
    }
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}

void BM_GetInt(benchmark::State& state) {
    RunInMemory(state, [](Platform::KeyValueStore& store, const std::string& key, std::int64_t) {
        benchmark::DoNotOptimize(store.GetInt(key));
    });
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
    RunInMemory(state, [](Platform::KeyValueStore& store, const std::string&, std::int64_t) {
        benchmark::DoNotOptimize(store.GetInt("absent", 1));
    });
}
BENCHMARK(BM_GetIntAbsent);

void BM_SetIntSameValue(benchmark::State& state) {
    RunInMemory(state, [](Platform::KeyValueStore& store, const std::string& key, std::int64_t) {
        store.SetInt(key, store.GetInt(key));
    });
}
BENCHMARK(BM_SetIntSameValue);

// Changes a value that is already waiting for a flush (the steady state between flushes).
void BM_SetIntChanged(benchmark::State& state) {
    RunInMemory(state, [](Platform::KeyValueStore& store, const std::string&, std::int64_t call) {
        store.SetInt("Data Model Variable 7", static_cast<int>(call));
    });
}
BENCHMARK(BM_SetIntChanged);

void BM_GetStringShort(benchmark::State& state) {
    RunInMemory(state, [](Platform::KeyValueStore& store, const std::string&, std::int64_t) {
        benchmark::DoNotOptimize(store.GetString("Data Model Variable 7 text"));
    });
}
BENCHMARK(BM_GetStringShort);

} // namespace
