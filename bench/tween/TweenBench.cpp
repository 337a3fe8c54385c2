#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::TweenEngine;

Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

// An engine with N objects whose transforms the tweens move.
struct MovedObjects {
    explicit MovedObjects(int count) : engine(QuietOptions()), tweens(TweenEngine::Of(engine)) {
        auto& scene = engine.CreateScene("Bench", 0);
        for (int i = 0; i < count; ++i) transforms.push_back(&scene.CreateObject("Moved").GetTransform());
        tweens.Reserve(static_cast<std::size_t>(count));
    }
    AssembledEngine engine;
    TweenEngine& tweens;
    std::vector<Platform::Transform*> transforms;
};

// Runs `frame` once per benchmark iteration; reports seconds per tween per frame and heap
// allocations per frame.
template <typename Frame>
void MeasureFrames(benchmark::State& state, std::int64_t tweens, Frame&& frame) {
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        frame();
        allocations += scope.Count();
        ++frames;
    }
    // Seconds per tween per frame (printed with an SI prefix: "20n" is 20 ns).
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(frames) * static_cast<double>(tweens),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

// N endless yoyo moves of the local position of N transforms: the cost of one update per running
// tween, with the transform's own bookkeeping included.
void BM_RunningTransformTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    MovedObjects objects(count);
    TweenEngine& tweens = objects.tweens;
    for (int i = 0; i < count; ++i) {
        auto& transform = *objects.transforms[static_cast<std::size_t>(i)];
        Platform::TransformTweens::LocalMove(transform, {1.0f, 2.0f, 3.0f}, 0.5f + 0.001f * static_cast<float>(i % 100))
            .SetLoops(-1, Platform::LoopType::Yoyo)
            .SetEase(static_cast<Platform::Ease>(state.range(1)));
    }
    for (int i = 0; i < 10; ++i) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f); // warm up

    MeasureFrames(state, count, [&] { tweens.Update(1.0f / 60.0f, 1.0f / 60.0f); });
}
BENCHMARK(BM_RunningTransformTweens)
    ->Args({1000, static_cast<int>(Platform::Ease::OutQuad)})
    ->Args({10000, static_cast<int>(Platform::Ease::OutQuad)})
    ->Args({10000, static_cast<int>(Platform::Ease::InOutSine)});

// N endless plain-number tweens: the engine's own cost per tween (easing, loops, the accessor call).
void BM_RunningNumberTweens(benchmark::State& state) {
    TweenEngine tweens;
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count));
    tweens.Reserve(values.size());
    for (int i = 0; i < count; ++i) {
        float* slot = &values[static_cast<std::size_t>(i)];
        tweens.Number(0.0f, 1.0f, 0.75f, [slot](float v) { *slot = v; }).SetLoops(-1, Platform::LoopType::Restart);
    }
    for (int i = 0; i < 10; ++i) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);

    MeasureFrames(state, count, [&] { tweens.Update(1.0f / 60.0f, 1.0f / 60.0f); });
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_RunningNumberTweens)->Arg(10000);

// Every frame N new tweens start (with a completion callback) and the N of the frame before finish:
// after the pool has grown, making and finishing tweens allocates nothing.
void BM_StartAndFinishTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    MovedObjects objects(count);
    TweenEngine& tweens = objects.tweens;
    int completed = 0;
    auto frame = [&] {
        for (Platform::Transform* transform : objects.transforms) {
            Platform::TransformTweens::Scale(*transform, 2.0f, 0.0f).OnComplete([&completed, transform] {
                ++completed;
                benchmark::DoNotOptimize(transform);
            });
        }
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    };
    for (int i = 0; i < 10; ++i) frame(); // the pool grows to its steady size

    MeasureFrames(state, count, frame);
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_StartAndFinishTweens)->Arg(1000);

// As above with sequences: N per frame, each a scale, an interval and a callback, all finished in
// the frame (zero-length parts), so timelines are built and dropped every frame.
void BM_StartAndFinishSequences(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    MovedObjects objects(count);
    TweenEngine& tweens = objects.tweens;
    int landed = 0;
    auto frame = [&] {
        for (Platform::Transform* transform : objects.transforms) {
            Platform::Sequence sequence = tweens.CreateSequence();
            sequence.Append(Platform::TransformTweens::Scale(*transform, 2.0f, 0.0f))
                .AppendInterval(0.0f)
                .AppendCallback([&landed] { ++landed; })
                .SetIgnoreTimeScale();
        }
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    };
    for (int i = 0; i < 10; ++i) frame();

    MeasureFrames(state, count, frame);
    benchmark::DoNotOptimize(landed);
}
BENCHMARK(BM_StartAndFinishSequences)->Arg(1000);

} // namespace
