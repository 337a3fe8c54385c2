#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "FsyncCounter.h"
#include "GameSession.h"
#include "platform/storage/KeyValueStore.h"

// What saving costs the frame: the longest frames around a won level's save, the first launch with
// its fsyncs, and headless play in game seconds per wall-clock and per CPU second. The user data
// goes to the machine's temporary folder (its real disk, as a player's would be).
namespace {

constexpr float kDt = 1.0f / 60.0f;

class UserFolder {
public:
    UserFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tossmark-save-bench-" + std::to_string(std::random_device{}()))) {}
    ~UserFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

Tossmark::App::GameSession::Options Autoplay(const std::filesystem::path& user) {
    Tossmark::App::GameSession::Options options;
    options.userDataFolder = user;
    options.seed = 42;
    options.autoplay = true;
    options.consoleLog = false;
    return options;
}

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The bot plays until `wins` levels are won. A win's save happens in the frame where the stored
// level progression moves; that frame and the two after it (where the write is settled) are the
// frames around the save. Reported: the longest of those, and the longest frame of all others.
void BM_LongestFrameAroundAWonLevelsSave(benchmark::State& state) {
    const int wins = static_cast<int>(state.range(0));
    for (auto _ : state) {
        UserFolder folder;
        Tossmark::App::GameSession session(Autoplay(folder.Path()));
        Platform::KeyValueStore& store = Platform::KeyValueStore::Of(session.GetEngine());
        double aroundSave = 0.0;
        double otherwise = 0.0;
        int saves = 0;
        int framesSinceSave = 3;
        for (int frame = 0; saves < wins && frame < 60 * 60 * 60; ++frame) {
            const int before = store.GetInt("Level Progression", 1);
            const auto start = std::chrono::steady_clock::now();
            session.Frame(kDt);
            const double seconds = Seconds(std::chrono::steady_clock::now() - start);
            if (store.GetInt("Level Progression", 1) != before) {
                ++saves;
                framesSinceSave = 0;
            }
            // The first frames load the game's first level: no save there, but not play either.
            if (frame < 10) continue;
            if (framesSinceSave < 3)
                aroundSave = std::max(aroundSave, seconds);
            else
                otherwise = std::max(otherwise, seconds);
            ++framesSinceSave;
        }
        state.counters["saves"] = saves;
        state.counters["longest_ms_around_a_save"] = aroundSave * 1e3;
        state.counters["longest_ms_other_frames"] = otherwise * 1e3;
    }
}
BENCHMARK(BM_LongestFrameAroundAWonLevelsSave)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

// A first launch: no user data yet, the game opened and its first frame run (which makes the store).
void BM_FirstLaunchToFirstFrame(benchmark::State& state) {
    std::uint64_t fsyncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<UserFolder>();
        state.ResumeTiming();
        const std::uint64_t before = BenchSupport::FsyncCount();
        {
            Tossmark::App::GameSession session(Autoplay(folder->Path()));
            session.Frame(kDt);
        }
        fsyncs += BenchSupport::FsyncCount() - before;
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["fsyncs"] = static_cast<double>(fsyncs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// Ten minutes of game time as fast as the machine runs it, the store on the real disk.
void BM_HeadlessPlayPerWallAndCpuSecond(benchmark::State& state) {
    for (auto _ : state) {
        UserFolder folder;
        Tossmark::App::GameSession session(Autoplay(folder.Path()));
        const std::uint64_t fsyncsBefore = BenchSupport::FsyncCount();
        const double cpuBefore = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60 * 600; ++frame) session.Frame(kDt);
        session.Quit();
        const double wall = Seconds(std::chrono::steady_clock::now() - start);
        const double cpu = CpuSeconds() - cpuBefore;
        const double game = session.GetEngine().GetTime().GameTime();
        state.counters["game_s_per_wall_s"] = game / wall;
        state.counters["game_s_per_cpu_s"] = game / cpu;
        state.counters["levels"] = static_cast<double>(session.Results().Results().size());
        state.counters["fsyncs"] = static_cast<double>(BenchSupport::FsyncCount() - fsyncsBefore);
    }
}
BENCHMARK(BM_HeadlessPlayPerWallAndCpuSecond)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
