// A screen of 20 animated elements (five of each animator kind, the scale ones with an idle loop)
// shown and hidden over and over. Reports the frame cost, heap allocations per steady frame (a
// frame in which neither the screen nor an element starts or ends an animation: the goal is 0),
// per frame in which one does (promise steps are made then), per Toggle call and per cycle.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AssembledEngine.h"
#include "library/screens/AbstractScreenElementAnimator.h"
#include "library/screens/ScreenController.h"
#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "library/screens/ScreenElementController.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/promise/Promise.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using Vornkit::Assembly::Screens::Animators::Abstract::IdleAnimationTypes;
using Vornkit::Assembly::Screens::Controller::ScreenController;
using Vornkit::Assembly::Screens::Controller::ScreenElementAnimatorRegistry;
using Vornkit::Assembly::Screens::Controller::ScreenElementController;

constexpr float kDt = 1.0f / 60.0f;

Platform::EngineOptions QuietOptions() {
    Platform::EngineOptions options;
    options.consoleLog = false;
    return options;
}

struct ScreenScene {
    AssembledEngine engine{QuietOptions()};
    ScreenController* screen = nullptr;
    std::vector<ScreenElementController*> elements;

    // blocking: each element holds the screen for its whole animation (they play one after
    // another); otherwise every element releases the screen at once and all play together.
    explicit ScreenScene(bool blocking) {
        auto& scene = engine.CreateScene("Bench", 0);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        canvas.AddComponent<Platform::CanvasScaler>();
        auto& object = scene.CreateObject("Screen", &canvas);
        auto& rect = Platform::RectTransform::Require(object);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        object.SetActive(false);
        screen = &object.AddComponent<ScreenController>();

        const char* kinds[] = {"Fade", "Horizontal Move", "Vertical Move", "Scale"};
        auto& registry = ScreenElementAnimatorRegistry::Of(engine);
        for (int i = 0; i < 20; ++i) {
            auto& child = scene.CreateObject("Element " + std::to_string(i), &object);
            auto& childRect = Platform::RectTransform::Require(child);
            childRect.SetAnchoredPosition({static_cast<float>(i % 4) * 200.0f, static_cast<float>(i / 4) * 300.0f});
            childRect.SetSizeDelta({180, 120});
            child.AddComponent<Platform::Image>();
            auto& element = child.AddComponent<ScreenElementController>();
            element.SetAnimatorType(registry.FindByTitle(kinds[i % 4])->type);
            element.SetAnimationDuration(0.1f);
            element.SetBlocksCompletely(blocking);
            element.SetBlockDuration(0.0f);
            if (i % 4 == 3) element.ScreenElementAnimator()->SetIdleAnimationType(IdleAnimationTypes::Scale);
            element.ToggleRegistration(true);
            elements.push_back(&element);
        }
    }

    bool IsAnimating() const {
        if (screen->IsAnimating()) return true;
        for (const auto* element : elements) {
            if (element->IsAnimating()) return true;
        }
        return false;
    }

    // The animation state and visibility of the screen and of every element.
    std::vector<char> States() const {
        std::vector<char> states;
        states.reserve(elements.size() * 2 + 2);
        states.push_back(screen->IsAnimating() ? 1 : 0);
        states.push_back(screen->Owner().ActiveSelf() ? 1 : 0);
        for (const auto* element : elements) {
            states.push_back(element->IsAnimating() ? 1 : 0);
            states.push_back(element->Owner().ActiveSelf() ? 1 : 0);
        }
        return states;
    }
};

struct Figures {
    std::uint64_t steadyAllocations = 0;
    std::int64_t steadyFrames = 0;
    std::uint64_t transitionAllocations = 0;
    std::int64_t transitionFrames = 0;
    std::uint64_t toggleAllocations = 0;
    std::int64_t toggles = 0;
    double frameSeconds = 0.0;
};

// One toggle, stepped until it has settled, each frame counted as steady or as a transition.
void PlayToggle(ScreenScene& s, bool show, Figures* figures) {
    Platform::Promise<void> toggled;
    {
        BenchSupport::AllocationScope scope;
        toggled = s.screen->Toggle(show);
        if (figures != nullptr) figures->toggleAllocations += scope.Count(), ++figures->toggles;
    }
    std::vector<char> before = s.States();
    std::vector<char> after;
    after.reserve(before.size());
    while (toggled.IsPending() || s.IsAnimating()) {
        const auto start = std::chrono::steady_clock::now();
        BenchSupport::AllocationScope scope;
        s.engine.Frame(kDt);
        const std::uint64_t count = scope.Count();
        if (figures != nullptr) {
            figures->frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        after = s.States(); // allocates: outside the counted frame
        if (figures == nullptr) {
        } else if (after == before) {
            figures->steadyAllocations += count, ++figures->steadyFrames;
        } else {
            figures->transitionAllocations += count, ++figures->transitionFrames;
        }
        before.swap(after);
    }
}

void BM_ScreenShowAndHide(benchmark::State& state) {
    ScreenScene s(state.range(0) != 0);
    for (int i = 0; i < 5; ++i) { // warm the pools
        PlayToggle(s, true, nullptr);
        PlayToggle(s, false, nullptr);
    }
    Figures figures;
    for (auto _ : state) {
        PlayToggle(s, true, &figures);
        PlayToggle(s, false, &figures);
    }
    const auto per = [](std::uint64_t total, std::int64_t count) {
        return count > 0 ? static_cast<double>(total) / static_cast<double>(count) : 0.0;
    };
    const std::int64_t frames = figures.steadyFrames + figures.transitionFrames;
    state.counters["frames_per_cycle"] = per(static_cast<std::uint64_t>(frames), state.iterations());
    state.counters["steady_allocs_per_frame"] = per(figures.steadyAllocations, figures.steadyFrames);
    state.counters["transition_allocs_per_frame"] = per(figures.transitionAllocations, figures.transitionFrames);
    state.counters["allocs_per_toggle_call"] = per(figures.toggleAllocations, figures.toggles);
    state.counters["allocs_per_cycle"] =
        per(figures.steadyAllocations + figures.transitionAllocations + figures.toggleAllocations, state.iterations());
    // The frames alone, without the Toggle calls between them.
    state.counters["us_per_frame"] = frames > 0 ? figures.frameSeconds * 1e6 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_ScreenShowAndHide)->ArgName("blocking")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
