#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "GameSession.h"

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

// From nothing to the first frame of the game, headless: the engine, the types, the settings files,
// the game scene with its controllers, and one frame (which starts loading the first level).
void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        ScratchFolder folder;
        Tossmark::App::GameSession session(Options(folder.Path(), false));
        session.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(&session);
    }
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
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) session->Frame(1.0f / 60.0f);
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
        state.counters["game_s_per_real_s"] = session->GetEngine().GetTime().GameTime() / real.count();
        state.counters["levels"] = static_cast<double>(session->Results().Results().size());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessAutoplaySpeed)->Unit(benchmark::kMillisecond)->Iterations(1);

// The heap in use while the bot plays a long headless run: after its first level and after the
// argument's number of levels. A run's memory must not grow with the levels played.
void BM_HeadlessLevelsHeap(benchmark::State& state) {
    const auto levels = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        ScratchFolder folder;
        Tossmark::App::GameSession session(Options(folder.Path(), true));
        const auto& results = session.Results().Results();
        while (results.empty()) session.Frame(1.0f / 60.0f);
        const std::size_t afterFirst = mallinfo2().uordblks;
        while (results.size() < levels) session.Frame(1.0f / 60.0f);
        const std::size_t afterAll = mallinfo2().uordblks;
        state.counters["heap_MiB_after_first"] = static_cast<double>(afterFirst) / (1024.0 * 1024.0);
        state.counters["heap_MiB_after_all"] = static_cast<double>(afterAll) / (1024.0 * 1024.0);
        state.counters["bytes_per_level"] =
            (static_cast<double>(afterAll) - static_cast<double>(afterFirst)) / static_cast<double>(levels - 1);
    }
}
BENCHMARK(BM_HeadlessLevelsHeap)->Arg(300)->Arg(3000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
