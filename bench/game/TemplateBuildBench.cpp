#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneManager.h"

namespace {

// The game as it runs headless, with every component type registered and its first scene open.
class GameWithScene {
public:
    GameWithScene()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tossmark-bench-" + std::to_string(std::random_device{}()))) {
        Tossmark::App::GameSession::Options options;
        options.userDataFolder = folder_;
        options.seed = 42;
        options.consoleLog = false;
        session_ = std::make_unique<Tossmark::App::GameSession>(options);
        for (int i = 0; i < 5; ++i) session_->Frame(1.0f / 60.0f);
    }
    ~GameWithScene() {
        session_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    Platform::Engine& GetEngine() { return session_->GetEngine(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Tossmark::App::GameSession> session_;
};

// Builds one of the game's templates into the open scene and removes it again, as a throw does with
// its roll (the components are built, not created). Reports time per build and allocations per build.
void BM_BuildAndDiscardTemplate(benchmark::State& state, const std::string& path) {
    GameWithScene game;
    Platform::Engine& engine = game.GetEngine();
    // The template files as the scene manager keeps them, parsed once.
    Platform::SceneManager& scenes = Platform::SceneManager::Of(engine);
    Platform::SceneBuilder builder(engine);
    builder.SetTemplateSource([&](const std::string& inner, const Platform::SceneBuilder::TemplateBuild& build) {
        return build(*scenes.Template(inner));
    });
    const std::shared_ptr<const nlohmann::json> document = scenes.Template(path);
    Platform::Scene& scene = *engine.ActiveScene();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        const Platform::BuiltHierarchy built = builder.BuildTemplate(*document, scene, nullptr, path);
        Platform::SceneBuilder::Discard(engine, built);
        allocations += scope.Count();
    }
    state.counters["allocs_per_build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_BuildAndDiscardTemplate, Roll, std::string("_Game/Prefabs/Roll.json"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildAndDiscardTemplate, RollTrail, std::string("_Game/Prefabs/RollTrail.json"))
    ->Unit(benchmark::kMicrosecond);
// A template that holds another template.
BENCHMARK_CAPTURE(BM_BuildAndDiscardTemplate, ComputerPlayer, std::string("_Game/Prefabs/ComputerPlayer.json"))
    ->Unit(benchmark::kMicrosecond);

} // namespace
