#include <benchmark/benchmark.h>
#include <time.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "FsyncCounter.h"
#include "GameSession.h"
#include "platform/storage/KeyValueStore.h"

namespace {

// A user data folder of its own for one benchmark run, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("tossmark-bench-" + std::to_string(std::random_device{}()))) {
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

Tossmark::App::GameSession::Options Options(const std::filesystem::path& user, bool autoplay) {
    Tossmark::App::GameSession::Options options;
    options.userDataFolder = user;
    options.seed = 42;
    options.autoplay = autoplay;
    options.consoleLog = false;
    return options;
}

double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// From nothing to the first frame of the game, headless: the engine, the types, the settings files,
// the game scene with its controllers, and one frame (which starts loading the first level). A
// first launch: the user data folder is new, so the store file is made; fsyncs are counted.
void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
    std::uint64_t fsyncs = 0;
    for (auto _ : state) {
        ScratchFolder folder;
        const std::uint64_t before = BenchSupport::FsyncCount();
        {
            Tossmark::App::GameSession session(Options(folder.Path(), false));
            session.Frame(1.0f / 60.0f);
            benchmark::DoNotOptimize(&session);
        }
        fsyncs += BenchSupport::FsyncCount() - before;
    }
    state.counters["fsyncs"] = static_cast<double>(fsyncs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessStartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// The bot plays for ten minutes of game time in 1/60 s frames as fast as the machine runs them;
// the figure is game seconds per real second.
void BM_HeadlessAutoplaySpeed(benchmark::State& state) {
    constexpr int kFrames = 60 * 600;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder folder;
        auto session = std::make_unique<Tossmark::App::GameSession>(Options(folder.Path(), true));
        state.ResumeTiming();
        const std::uint64_t fsyncsBefore = BenchSupport::FsyncCount();
        const double cpuBefore = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) session->Frame(1.0f / 60.0f);
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
        const double game = session->GetEngine().GetTime().GameTime();
        state.counters["game_s_per_real_s"] = game / real.count();
        state.counters["game_s_per_cpu_s"] = game / (CpuSeconds() - cpuBefore);
        state.counters["levels"] = static_cast<double>(session->Results().Results().size());
        state.counters["fsyncs"] = static_cast<double>(BenchSupport::FsyncCount() - fsyncsBefore);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessAutoplaySpeed)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bytes in use on the heap: blocks from the heap proper and the large ones malloc maps on their
// own (which of the two a large block comes from changes as the run goes). mallinfo2 reads the main
// arena only, so the benchmark keeps every thread to that one.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap in use after the argument's number of levels of a long headless run, and its growth per
// level after the first tenth of them (by then the caches of level files, meshes and pools are
// filled). A run's memory must not grow with the levels played. Run it alone
// (--benchmark_filter=LevelsHeap), so that no thread made earlier has an arena of its own.
void BM_HeadlessLevelsHeap(benchmark::State& state) {
    mallopt(M_ARENA_MAX, 1);
    const auto levels = static_cast<std::size_t>(state.range(0));
    const std::size_t warmUp = levels / 10;
    for (auto _ : state) {
        ScratchFolder folder;
        Tossmark::App::GameSession session(Options(folder.Path(), true));
        const auto& results = session.Results().Results();
        while (results.size() < warmUp) session.Frame(1.0f / 60.0f);
        const std::size_t afterWarmUp = HeapInUse();
        while (results.size() < levels) session.Frame(1.0f / 60.0f);
        const std::size_t afterAll = HeapInUse();
        state.counters["heap_MiB"] = static_cast<double>(afterAll) / (1024.0 * 1024.0);
        state.counters["bytes_per_level"] =
            (static_cast<double>(afterAll) - static_cast<double>(afterWarmUp)) / static_cast<double>(levels - warmUp);
    }
}
BENCHMARK(BM_HeadlessLevelsHeap)->Arg(300)->Arg(3000)->Unit(benchmark::kSecond)->Iterations(1);
// The bot plays until 20 levels are won. A win's save happens in the frame where the stored level
// progression moves; that frame and the two after it (where the write is settled) are the frames
// around the save. Reported: the longest of those, and the longest of all other frames.
void BM_LongestFrameAroundAWonLevelsSave(benchmark::State& state) {
    constexpr int kWins = 20;
    for (auto _ : state) {
        ScratchFolder folder;
        Tossmark::App::GameSession session(Options(folder.Path(), true));
        Platform::KeyValueStore& store = Platform::KeyValueStore::Of(session.GetEngine());
        double aroundSave = 0.0;
        double otherwise = 0.0;
        int saves = 0;
        int framesSinceSave = 3;
        for (int frame = 0; saves < kWins && frame < 60 * 60 * 60; ++frame) {
            const int before = store.GetInt("Level Progression", 1);
            const auto start = std::chrono::steady_clock::now();
            session.Frame(1.0f / 60.0f);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (store.GetInt("Level Progression", 1) != before) {
                ++saves;
                framesSinceSave = 0;
            }
            // The first frames load the first level: no save there, and no play either.
            if (frame < 10) continue;
            double& longest = framesSinceSave < 3 ? aroundSave : otherwise;
            longest = std::max(longest, seconds);
            ++framesSinceSave;
        }
        state.counters["saves"] = saves;
        state.counters["longest_ms_around_a_save"] = aroundSave * 1e3;
        state.counters["longest_ms_other_frames"] = otherwise * 1e3;
    }
}
BENCHMARK(BM_LongestFrameAroundAWonLevelsSave)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
