/*
 * Measures opening a bundle, reading one asset from it and polling the loader, all on one
 * generated bundle. The first benchmark to ask for the fixture writes and packs the levels; the
 * others reuse the result. Each asks for it before its timed loop, so making the files is not part
 * of the figures.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "bundle_packer/BundlePacker.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleLoader.h"

namespace {

namespace fs = std::filesystem;

// A data folder with Bundles/levels.bundle: 100 JSON levels of about 4 KB each.
class BenchBundle {
public:
    // The process id in the folder name keeps two runs at the same time from sharing files.
    BenchBundle() : root_(fs::temp_directory_path() / ("tossmark-bench-assets-" + std::to_string(::getpid()))) {
        const fs::path source = root_ / "source";
        fs::create_directories(source / "Levels");
        fs::create_directories(root_ / "data/Bundles");
        for (int i = 0; i < 100; ++i) {
            // Starting at 1000 gives names from Level_1000 to Level_1099, among them the
            // Level_1042 read below. The stream closes at the end of each round, so the files are
            // complete before they are packed.
            std::ofstream out(source / "Levels" / ("Level_" + std::to_string(1000 + i) + ".json"));
            out << "{\"name\":\"Level " << i << "\",\"cells\":[";
            // The digits depend only on the level and the cell, so each run packs the same
            // content. Level 42 begins 2, 9, 6, 3.
            for (int c = 0; c < 800; ++c) out << (c ? "," : "") << (c * 7 + i) % 10;
            out << "]}";
        }
        Tools::BundlePacker::Pack(source, root_ / "data/Bundles/levels.bundle");
    }
    ~BenchBundle() {
        std::error_code ignored;
        // The error_code form does not throw on a failed removal, which matters in a destructor;
        // leftovers are then simply left behind.
        fs::remove_all(root_, ignored);
    }
    fs::path DataFolder() const { return root_ / "data"; }

private:
    fs::path root_;
};

const BenchBundle& Fixture() {
    // A function-local static is made once, at the first call, and destroyed at program exit,
    // which removes the folder.
    static const BenchBundle bundle;
    return bundle;
}

// Opening (mounting and listing) a bundle of 100 entries on the calling thread.
void BM_AssetBundleOpen(benchmark::State& state) {
    const fs::path data = Fixture().DataFolder();
    for (auto _ : state) {
        // The bundle is a local of the loop body, so letting it go is timed along with opening it.
        const auto bundle = Platform::AssetBundle::Open(data, "Bundles/levels.bundle");
        benchmark::DoNotOptimize(bundle->AssetNames().size());
    }
}
BENCHMARK(BM_AssetBundleOpen)->Unit(benchmark::kMicrosecond);

// Reading one 4 KB asset as bytes, and as parsed JSON.
void BM_AssetLoadBytes(benchmark::State& state) {
    const auto bundle = Platform::AssetBundle::Open(Fixture().DataFolder(), "Bundles/levels.bundle");
    for (auto _ : state) benchmark::DoNotOptimize(bundle->LoadBytes("Levels/Level_1042.json").size());
    // Multiplies the asset's size by the iterations, from which the library works out bytes per
    // second.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(bundle->LoadBytes("Levels/Level_1042.json").size()));
}
BENCHMARK(BM_AssetLoadBytes)->Unit(benchmark::kMicrosecond);

void BM_AssetLoadJson(benchmark::State& state) {
    const auto bundle = Platform::AssetBundle::Open(Fixture().DataFolder(), "Bundles/levels.bundle");
    // Using the size keeps the compiler from dropping the parsed result as unused.
    for (auto _ : state) benchmark::DoNotOptimize(bundle->LoadJson("Levels/Level_1042.json").size());
}
BENCHMARK(BM_AssetLoadJson)->Unit(benchmark::kMicrosecond);

// The per-frame cost of a loader with nothing in flight: time and allocations.
void BM_AssetBundleLoaderIdlePoll(benchmark::State& state) {
    Platform::AssetBundleLoader loader(Fixture().DataFolder());
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        // Nothing is ever opened on this loader, so the poll finds no work.
        loader.Poll();
        allocations += scope.Count();
    }
    state.counters["allocs_per_poll"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssetBundleLoaderIdlePoll);

// Open through the loader's worker thread, polled without pause until the callback runs.
void BM_AssetBundleLoaderOpen(benchmark::State& state) {
    Platform::AssetBundleLoader loader(Fixture().DataFolder());
    for (auto _ : state) {
        bool done = false;
        bool opened = false;
        // The callback writes to locals of this iteration through references, so the iteration
        // must not end before it has run; the polling loop below sees to that.
        loader.Open("Bundles/levels.bundle", [&](const Platform::AssetBundleResult& result) {
            done = true;
            opened = result.Succeeded();
        });
        while (!done) loader.Poll();
        if (!opened) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the bundle did not open");
            break;
        }
    }
}
BENCHMARK(BM_AssetBundleLoaderOpen)->Unit(benchmark::kMicrosecond);

} // namespace
