#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

// A canvas of `panels` panels, each holding a 4x4 grid of buttons with an image each.
struct UiScene {
    AssembledEngine engine{QuietOptions()};
    Platform::ScriptedTouchSource* source = nullptr;
    int clicks = 0;

    explicit UiScene(int panels) {
        auto& input = engine.AddSystem<Platform::InputSystem>();
        source = &input.UseSource<Platform::ScriptedTouchSource>(Platform::ScreenMetrics{1080, 1920, 400.0f});
        engine.AddSystem<Platform::EventSystem>(engine);
        auto& scene = engine.CreateScene("Bench", 0);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        canvas.AddComponent<Platform::CanvasScaler>();
        for (int p = 0; p < panels; ++p) {
            auto& panel = scene.CreateObject("Panel", &canvas);
            auto& panelRect = Platform::RectTransform::Require(panel);
            panelRect.SetAnchors({0, 0}, {1, 1});
            panelRect.SetAnchoredPosition({0, 0});
            panelRect.SetSizeDelta({0, 0});
            panel.AddComponent<Platform::Image>().SetColor(Platform::Color::Clear());
            for (int i = 0; i < 16; ++i) {
                auto& object = scene.CreateObject("Button " + std::to_string(i), &panel);
                auto& rect = Platform::RectTransform::Require(object);
                rect.SetAnchors({0, 0}, {0, 0});
                rect.SetPivot({0, 0});
                rect.SetAnchoredPosition({static_cast<float>(i % 4) * 250.0f, static_cast<float>(i / 4) * 450.0f});
                rect.SetSizeDelta({200, 400});
                object.AddComponent<Platform::Image>();
                object.AddComponent<Platform::Button>().Clicked().Subscribe([this] { ++clicks; });
            }
        }
    }
};

// One tap (a frame with the finger down, a frame with it up) on the bottom-left button under the
// top panel, with every button of every panel in the hit test's path. Reports the cost of the two
// frames and heap allocations per tap.
void BM_TapThroughPanels(benchmark::State& state) {
    UiScene ui(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {
        ui.source->Tap(0, {100, 100}, 1);
        ui.engine.Frame(1.0f / 60.0f);
        ui.engine.Frame(1.0f / 60.0f);
    }
    std::uint64_t allocations = 0;
    std::int64_t taps = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        ui.source->Tap(0, {100, 100}, 1);
        ui.engine.Frame(1.0f / 60.0f);
        ui.engine.Frame(1.0f / 60.0f);
        allocations += scope.Count();
        ++taps;
    }
    benchmark::DoNotOptimize(ui.clicks);
    state.counters["allocs_per_tap"] = static_cast<double>(allocations) / static_cast<double>(taps);
    state.counters["buttons"] = static_cast<double>(state.range(0) * 16);
}
BENCHMARK(BM_TapThroughPanels)->Arg(1)->Arg(8);

// Frames with two fingers moving and no UI event (the steady state of a swipe): input latching and
// the event system's per-frame pass.
void BM_SwipeFrame(benchmark::State& state) {
    UiScene ui(1);
    ui.source->Down(0, {10, 10});
    ui.source->Down(1, {20, 20});
    for (int i = 0; i < 10; ++i) ui.engine.Frame(1.0f / 60.0f);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    float x = 10.0f;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        x += 1.0f;
        ui.source->Move(0, {x, 10});
        ui.source->Move(1, {x, 20});
        ui.engine.Frame(1.0f / 60.0f);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SwipeFrame);

} // namespace
