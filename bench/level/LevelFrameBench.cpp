// One frame of a real level while every player throws, and the heap allocations of the frames in
// which nobody starts or lands a throw.
//   BM_LevelFrame/0: Level05 (the human and three computers). BM_LevelFrame/1: the stress level
//   (the human and 63 computers, bench/level/data/StressLevel.json).
// The players never finish (levelSteps is raised and a step is no walk), the human flicks every
// throw the same way, the computers throw on their timers. Run from the release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "LevelRig.h"
#include "_Game/Scripts/Autoplay/SwipePlayer.h"
#include "_Game/Scripts/Game/GameStartup.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "library/state_machine/StateMachineController.h"
#include "library/systems/LibrarySystems.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/systems/PlatformSystems.h"
#include "platform/tween/TweenEngine.h"

namespace {

using LevelTests::LevelRig;
using Tossmark::SwipePlayer;

constexpr int kLevel05 = 4;
constexpr const char* kStressLevel = "bench/level/data/StressLevel.json";

class BenchLevel {
public:
    explicit BenchLevel(bool stress) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tossmark-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        Platform::EngineOptions options;
        options.consoleLog = false;
        options.userDataFolder = folder_;
        engine_ = std::make_unique<Platform::Engine>(options);
        Platform::PlatformSystems::AddTo(*engine_);
        Vornkit::Assembly::LibrarySystems::AddTo(*engine_);
        Tossmark::GameStartup::AddSystems(*engine_);
        rig_ = std::make_unique<LevelRig>(*engine_, engine_->CreateScene("Game", 0));
        level_ = stress ? &rig_->LoadScene(kStressLevel) : &rig_->Load(kLevel05);
        // Play without end and without walking away from the table.
        rig_->GameSettings().levelSteps = 1 << 30;
        rig_->GameSettings().levelStepDistance = 0.0f;
        level_->StartLevel();
        human_ = std::make_unique<SwipePlayer>(SwipePlayer::Style::Lazy, rig_->Touches());
        for (int i = 0; i < 600; ++i) Frame(); // ten seconds: every player is throwing by now
    }
    ~BenchLevel() {
        rig_.reset();
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Frame() {
        human_->Update(*level_, rig_->Human(), LevelRig::kDt);
        engine_->Frame(LevelRig::kDt);
    }

    // A fingerprint of the play: the state every state machine of the level runs, whether each
    // roll touches the table and has come to rest, how many objects the level made, and the running tweens and routines
    // (fades, walks, waits). Frames where it changes are where something starts, lands or ends.
    void Snapshot(std::vector<std::uintptr_t>& out) {
        out.clear();
        machines_.clear();
        level_->RootTransform().Owner().GetComponentsInChildren(machines_, true);
        for (auto* machine : machines_) out.push_back(reinterpret_cast<std::uintptr_t>(machine->CurrentState().get()));
        rolls_.clear();
        level_->RootTransform().Owner().GetComponentsInChildren(rolls_, true);
        for (auto* roll : rolls_) out.push_back((roll->IsFinished() ? 1u : 0u) | (roll->IsOnTable() ? 2u : 0u));
        out.push_back(static_cast<std::uintptr_t>(level_->RuntimeGeneratedRootTransform().Owner().ChildCount()));
        out.push_back(Platform::TweenEngine::Of(*engine_).ActiveCount());
        // A tween that ends as the next one of a chain starts leaves the active count as it was.
        out.push_back(static_cast<std::uintptr_t>(Platform::TweenEngine::Of(*engine_).MadeCount()));
        out.push_back(static_cast<std::uintptr_t>(engine_->Routines().RunningCount()));
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Platform::Engine> engine_;
    std::unique_ptr<LevelRig> rig_;
    Tossmark::LevelController* level_ = nullptr;
    std::unique_ptr<SwipePlayer> human_;
    std::vector<Vornkit::Assembly::StateMachine::StateMachineController*> machines_;
    std::vector<Tossmark::RollController*> rolls_;
};

void BM_LevelFrame(benchmark::State& state) {
    BenchLevel level(state.range(0) == 1);
    std::int64_t frames = 0;
    for (auto _ : state) {
        level.Frame();
        ++frames;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Ten seconds of play per iteration; counts the allocations of the quiet frames (the fingerprint
// did not change in them nor in the frame before, whose changes such as new objects' first frames
// spill over: nobody began, threw, landed or finished anything) and of the others.
void BM_QuietFrameAllocations(benchmark::State& state) {
    BenchLevel level(state.range(0) == 1);
    std::vector<std::uintptr_t> before;
    std::vector<std::uintptr_t> after;
    before.reserve(1024);
    after.reserve(1024);
    bool previousChanged = true;
    std::uint64_t quietFrames = 0;
    std::uint64_t quietAllocations = 0;
    std::uint64_t busyFrames = 0;
    std::uint64_t busyAllocations = 0;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            level.Snapshot(before);
            std::uint64_t allocations = 0;
            {
                BenchSupport::AllocationScope scope;
                level.Frame();
                allocations = scope.Count();
            }
            level.Snapshot(after);
            const bool changed = before != after;
            const bool quiet = !changed && !previousChanged;
            previousChanged = changed;
            if (quiet) {
                ++quietFrames;
                quietAllocations += allocations;
            } else {
                ++busyFrames;
                busyAllocations += allocations;
            }
        }
    }
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_in_quiet_frames"] = static_cast<double>(quietAllocations);
    state.counters["busy_frames"] = static_cast<double>(busyFrames);
    state.counters["allocs_per_busy_frame"] =
        busyFrames > 0 ? static_cast<double>(busyAllocations) / static_cast<double>(busyFrames) : 0.0;
}
BENCHMARK(BM_QuietFrameAllocations)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
