/*
 * Measures promise waits and a burst of coins in time and heap allocations, on an engine stepped
 * by hand in fixed frames. Each benchmark builds its own Bench, does its setup before the timed
 * loop and opens an AllocationScope around the part to be counted. The totals are then divided by
 * waits, launches or frames. Checks after the loops report an error when a wait stayed open or
 * coins did not arrive.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "library/currency/CurrencyEarnView.h"
#include "library/currency/CurrencySettings.h"
#include "library/currency/ICoinTarget.h"
#include "library/currency/ICurrency.h"
#include "library/currency/ICurrencyReceivable.h"
#include "library/promise_tools/PromiseTools.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using Platform::Promise;
using Vornkit::Assembly::Tools::PromiseTools;

// About 16.7 ms, which the wait of 0.01 s below relies on to end within one frame.
constexpr float kFrame = 1.0f / 60.0f;

Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

// Has no behaviour of its own; it is the component that the one-frame waits run on.
class Host : public Platform::Component {};

struct Bench {
    Bench()
        : engine(QuietOptions()),
          scene(engine.CreateScene("Bench", 0)),
          host(scene.CreateObject("Host").AddComponent<Host>()) {
        // Makes room for tweens ahead of the measurements, so that growing the pool is not
        // counted. The largest case here keeps 10000 waits open at once.
        Platform::TweenEngine::Of(engine).Reserve(20000);
        engine.Frame(kFrame);
    }
    // Must stay the first member: the scene and the host are references obtained from the engine
    // while the members are initialised in this order.
    AssembledEngine engine;
    Platform::Scene& scene;
    Host& host;
};

// A rate that is inverted gives seconds per item. With 200 iterations of 1000 waits there are
// 200000 items; 0.1 s for them shows as 0.5 microseconds each, and 400000 allocations as 2 each.
void ReportPer(benchmark::State& state, const char* name, std::int64_t count, std::uint64_t allocations) {
    const double items = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.counters[name] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters[std::string("allocs_") + name] = static_cast<double>(allocations) / items;
}

// Starts N waits with `start(bench)`, runs the frame in which they all resolve, and reports the
// whole life of a wait in time and heap allocations.
template <typename Start>
void MeasureWaitLife(benchmark::State& state, Start&& start) {
    Bench bench;
    const auto count = state.range(0);
    std::vector<Promise<void>> waits;
    // Reserved once, so that the vector's own growth does not show up among the allocations of the
    // waits.
    waits.reserve(static_cast<std::size_t>(count));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Drops the promises of the previous iteration before the scope opens, though still within
        // the timed loop.
        waits.clear();
        BenchSupport::AllocationScope scope;
        for (std::int64_t i = 0; i < count; ++i) waits.push_back(start(bench));
        bench.engine.Frame(kFrame);
        allocations += scope.Count();
    }
    // Looks at the last wait of the last iteration as a sample for the rest. It needs a count of
    // at least one, or there is no last element.
    if (!waits.back().IsResolved()) state.SkipWithError("a wait did not resolve");
    ReportPer(state, "per_wait", count, allocations);
}

// Waits of seconds that run out within the next frame (the promise's state and its resolving
// callback; the interval's tween comes from the pool).
void BM_DurationWaitLife(benchmark::State& state) {
    MeasureWaitLife(state, [](Bench& bench) { return PromiseTools::Duration(bench.engine, 0.01f); });
}
BENCHMARK(BM_DurationWaitLife)->Arg(1000);

// N waits of seconds pending: what a frame costs per wait, and its allocations (the goal is none).
void BM_PendingDurationWaitsFrame(benchmark::State& state) {
    Bench bench;
    const auto count = state.range(0);
    std::vector<Promise<void>> waits;
    // A million seconds is about 60 million frames of this step, so no wait runs out while frames
    // are being measured.
    for (std::int64_t i = 0; i < count; ++i) waits.push_back(PromiseTools::Duration(bench.engine, 1.0e6f));
    // Ten frames outside the measurement take the one-time work that follows starting the waits.
    for (int i = 0; i < 10; ++i) bench.engine.Frame(kFrame);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        bench.engine.Frame(kFrame);
        allocations += scope.Count();
    }
    ReportPer(state, "per_wait_frame", count, allocations);
}
BENCHMARK(BM_PendingDurationWaitsFrame)->Arg(10000);

// One-frame waits on a component (the promise and the routine's coroutine frame).
void BM_FrameWaitLife(benchmark::State& state) {
    MeasureWaitLife(state, [](Bench& bench) { return PromiseTools::WaitFrame(bench.host); });
}
BENCHMARK(BM_FrameWaitLife)->Arg(1000);

// Serves as both the place the coins fly to and the receiver of their value, and adds up what
// arrives so that the benchmark can check it.
class CountingTarget : public Platform::Component,
                       public Vornkit::Assembly::Currency::ICoinTarget,
                       public Vornkit::Assembly::Currency::ICurrencyReceivable {
public:
    int total = 0;
    Platform::Transform& TargetTransform() const override { return GetTransform(); }
    Platform::Ref<ICurrencyReceivable> CurrencyReceiver() const override {
        // The method is const, but Receive changes the total, hence the cast. It holds as long as
        // the component itself is not a const object.
        return Platform::Ref<ICurrencyReceivable>(Anchor(), const_cast<CountingTarget*>(this));
    }
    int CurrencyCreationStamp() const override { return 0; }
    void Receive(const Vornkit::Assembly::Currency::ICurrency& currency) override { total += currency.Value(); }
};

// A burst of 50 coins on a 1080x1920 canvas: the launch (50 template copies, models and flights),
// then the frames of the flight, with their allocations.
void BM_CoinBurst(benchmark::State& state) {
    Bench bench;
    Platform::Engine& engine = bench.engine;
    engine.AddSystem<Platform::InputSystem>().UseSource<Platform::ScriptedTouchSource>(
        Platform::ScreenMetrics{1080, 1920, 400.0f});
    auto& registry = Platform::ComponentRegistry::Of(engine);
    registry.RegisterTransform<Platform::RectTransform>("RectTransform");
    registry.Register<Platform::Image>("Image");
    Platform::SceneObject& canvas = bench.scene.CreateObject("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    canvas.AddComponent<Platform::CanvasScaler>();
    auto container = Platform::DiContainer::Create();
    container->SetContextObject(canvas, Platform::ContextKind::Scene);
    auto settings = std::make_shared<Vornkit::Assembly::Currency::CurrencySettings>();
    settings->currencyUiTemplate = "_Game/Demo/Prefabs/Coin.json";
    container->Bind<Vornkit::Assembly::Currency::CurrencySettings>().FromInstance(settings);
    Platform::SceneObject& counter = bench.scene.CreateObject("Counter", &canvas);
    counter.UseTransform<Platform::RectTransform>().SetAnchoredPosition({-400.0f, 800.0f});
    auto& target = counter.AddComponent<CountingTarget>();
    // Bound before the view is injected, so that the container can already supply the target and
    // the settings.
    container->Bind<Vornkit::Assembly::Currency::ICoinTarget>().To<CountingTarget>().FromInstance(target);
    Platform::SceneObject& viewObject = bench.scene.CreateObject("Earn View", &canvas);
    viewObject.UseTransform<Platform::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Added without being created, so that its dependencies can be injected first; only then does
    // CreateComponent bring it to life.
    auto& view = viewObject.AddUncreatedComponent<Vornkit::Assembly::Currency::CurrencyEarnView>();
    container->InjectComponent(view);
    engine.CreateComponent(view);
    // Runs the first frame of the finished setup outside the timed loop.
    engine.Frame(kFrame);

    std::uint64_t launchAllocations = 0;
    std::uint64_t flightAllocations = 0;
    std::int64_t flightFrames = 0;
    for (auto _ : state) {
        {
            // The inner block ends the scope right after the launch, so the frames below are not
            // counted as part of it.
            BenchSupport::AllocationScope scope;
            // The burst starts from the middle of the 1080x1920 screen.
            view.Play(50, Platform::Vector2(540.0f, 960.0f));
            launchAllocations += scope.Count();
        }
        engine.Frame(kFrame); // the flights start
        // The flight proper: every coin grown, resting or moving, none landed yet.
        for (int frame = 0; frame < 50; ++frame) {
            // A new scope for each frame keeps launch and landing out of the flight's figures.
            // Fifty frames are about 0.83 s.
            BenchSupport::AllocationScope scope;
            engine.Frame(kFrame);
            flightAllocations += scope.Count();
            ++flightFrames;
        }
        while (view.IsBusy()) engine.Frame(kFrame);
        engine.Frame(kFrame); // the landed coins' objects go
    }
    // Expects a total of 50 from each burst, so 20 iterations must add up to 1000. It also shows
    // that no burst was cut short by the next one.
    if (target.total != 50 * static_cast<int>(state.iterations())) state.SkipWithError("coins went missing");
    state.counters["allocs_per_launch"] =
        static_cast<double>(launchAllocations) / static_cast<double>(state.iterations());
    state.counters["allocs_per_flight_frame"] =
        static_cast<double>(flightAllocations) / static_cast<double>(flightFrames);
}
BENCHMARK(BM_CoinBurst)->Unit(benchmark::kMillisecond);

} // namespace
