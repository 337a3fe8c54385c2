#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "AllocationCounter.h"
#include "AppOptions.h"
#include "DisplayCheck.h"
#include "GameSession.h"
#include "WindowedGame.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/Engine.h"

// The real game in a 540 x 960 window, as `tossmark --autoplay` opens it: the game scene, its
// levels, the bot throwing through the real input path, the debug panel (closed) and the sound.
// Each frame is stepped as 1/60 s of game time, as fast as the machine draws it. Needs a display;
// on two cores, Xvfb included:
//   XDG_CACHE_HOME=/tmp/cache taskset -c 0,1 xvfb-run -a -s '-screen 0 1080x1920x24'
//   build/release/bench/window/bench_game_window
// Counters per frame: draw calls (mean and most), heap allocations (mean, and the share of frames
// that allocate at all: a throw makes its roll from a template), CPU of the main thread (the game,
// the renderer and the driver's own work on that thread) and of the whole process (llvmpipe
// rasterises on worker threads), and the wall time spent in the game's frame and in the present.
// LP_NUM_THREADS=0 makes llvmpipe rasterise on the main thread, inside the present: then mainCpuMs
// is the whole frame's work and presentMs shows the rasteriser's part of it.

namespace {

using Clock = std::chrono::steady_clock;

double CpuMs(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct GameWindow {
    std::filesystem::path userData =
        std::filesystem::temp_directory_path() / ("tossmark-bench-window-" + std::to_string(std::random_device{}()));
    // The window outlives the game, whose renderer holds GPU objects of the window's context.
    Platform::SdlGlWindow window;
    std::unique_ptr<Tossmark::App::WindowedGame> game;
    Platform::GlRenderer* renderer = nullptr;

    GameWindow() {
        // A device that mixes like a phone's, without a sound card.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        Platform::SdlGlWindowOptions options;
        options.vsync = false;
        window.Open(options);
        Tossmark::App::AppOptions app;
        app.autoplay = true;
        app.seed = 42;
        app.hasSeed = true;
        app.dataDir = userData;
        game = std::make_unique<Tossmark::App::WindowedGame>(app, window);
        renderer = &game->Game().GetEngine().GetSystem<Platform::GlRenderer>();
    }
    ~GameWindow() {
        game.reset();
        std::error_code error;
        std::filesystem::remove_all(userData, error);
    }

    void Frame(const char* screenshot = nullptr) {
        window.PollEvents();
        game->Game().Frame(1.0f / 60.0f);
        if (screenshot != nullptr) window.SaveScreenshot(screenshot);
        window.Present();
    }
};

// One window for the run (SDL's X11 video does not always start again in the same process).
GameWindow& SharedGame() {
    static GameWindow game;
    static const bool warm = [] {
        // Ten seconds of play: the first level loaded, Play tapped, the first throws flown.
        for (int i = 0; i < 600; ++i) game.Frame();
        // To see what is measured: TOSSMARK_BENCH_SCREENSHOT=/tmp/game.png
        game.Frame(std::getenv("TOSSMARK_BENCH_SCREENSHOT"));
        return true;
    }();
    (void)warm;
    return game;
}

struct FrameTally {
    std::uint64_t frames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t allocatingFrames = 0;
    std::int64_t drawCalls = 0;
    int mostDrawCalls = 0;
    double mainCpuMs = 0.0;
    double processCpuMs = 0.0;
    double gameMs = 0.0;
    double presentMs = 0.0;

    void Report(benchmark::State& state) const {
        const auto n = static_cast<double>(std::max<std::uint64_t>(frames, 1));
        state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
        state.counters["drawCalls"] = static_cast<double>(drawCalls) / n;
        state.counters["drawCallsMax"] = mostDrawCalls;
        state.counters["allocsPerFrame"] = static_cast<double>(allocations) / n;
        state.counters["allocatingFrames%"] = 100.0 * static_cast<double>(allocatingFrames) / n;
        state.counters["mainCpuMs"] = mainCpuMs / n;
        state.counters["processCpuMs"] = processCpuMs / n;
        state.counters["gameFrameMs"] = gameMs / n;
        state.counters["presentMs"] = presentMs / n;
    }
};

void BM_GameWindowFrame(benchmark::State& state) {
    if (!BenchSupport::HaveDisplay(state)) return;
    GameWindow& game = SharedGame();
    FrameTally tally;
    for (auto _ : state) {
        const double mainCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const Clock::time_point start = Clock::now();
        const BenchSupport::AllocationScope scope;
        game.window.PollEvents();
        game.game->Game().Frame(1.0f / 60.0f);
        tally.gameMs += MsSince(start);
        const Clock::time_point presented = Clock::now();
        game.window.Present();
        tally.presentMs += MsSince(presented);
        const std::uint64_t allocations = scope.Count();
        tally.mainCpuMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainCpu;
        tally.processCpuMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpu;
        const int drawCalls = game.renderer->LastFrameStats().drawCalls;
        tally.drawCalls += drawCalls;
        tally.mostDrawCalls = std::max(tally.mostDrawCalls, drawCalls);
        tally.allocations += allocations;
        tally.allocatingFrames += allocations > 0 ? 1 : 0;
        ++tally.frames;
    }
    tally.Report(state);
}
// Long enough to cover several throws, a finished level and the next one's load.
BENCHMARK(BM_GameWindowFrame)->Name("GameWindowFrame")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(20.0);

} // namespace
