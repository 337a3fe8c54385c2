/*
 * Times loading, unloading and directly building one generated level of 200 objects. BenchGame
 * writes a game scene and the level as JSON into a temporary folder, starts an engine on that
 * folder, loads the game scene and resolves the level controller from its container. Two
 * benchmarks go through the controller and wait on its promises by running engine frames; the
 * third bypasses it and loads through a SceneLoader in one call. Each iteration ends with the
 * level unloaded, and the half of the load and unload pair that is not measured runs with the
 * timer paused.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "library/level_management/AbstractLevel.h"
#include "library/level_management/DefaultLevelManagementController.h"
#include "library/level_management/LevelManagementBindings.h"
#include "library/level_management/LevelManagementSettings.h"
#include "library/level_management/LevelManagementTypes.h"
#include "library/systems/LibrarySystems.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/SceneLoader.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/systems/PlatformSystems.h"

namespace {

namespace LM = Vornkit::Assembly::LevelManagement;

// Adds nothing to AbstractLevel; it is the concrete component type registered under the name that
// the root object of the level's JSON uses.
class BenchLevel : public LM::AbstractLevel {};

// A level object's behaviour: a few fields from data and an injection, like a game's pieces.
class Piece : public Platform::Component, public Platform::Injectable {
public:
    // The keys must match those LevelScene writes: the piece with i = 3 reads value 3, speed 1.5
    // and label "p".
    void ReadFields(Platform::FieldReader& fields) { fields("value", value_)("speed", speed_)("label", label_); }
    void Inject(Platform::Injector& injector) override { injector.Field(settings_); }

private:
    int value_ = 0;
    float speed_ = 0.0f;
    std::string label_;
    std::shared_ptr<LM::LevelManagementSettings> settings_;
};

// Game.json names this installer by its registered string. It binds the controller that the
// BenchGame constructor later resolves from the game scene's container.
class BenchGameInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override {
        Platform::SignalBusInstaller::Install(container);
        LM::LevelManagementBindings::BindDefaultController(container);
    }
};

// A level scene of `objects` objects: the root with the context and the level, then groups of
// pieces. Written as text: the bench measures reading it, not building it.
std::string LevelScene(int objects) {
    std::string groups;
    // Counts objects towards the limit, starting at 1 for the root. A group takes 1 plus up to 19
    // pieces, so 200 objects become the root, 10 groups and 189 pieces: nine groups of 19 and a
    // last one of 18. With a limit of 1 or less the loop does not run and the root gets an empty
    // child list.
    int made = 1;
    for (int g = 0; made < objects; ++g) {
        std::string pieces;
        // The group is counted before its pieces; if it takes the last object, it is written with
        // no children.
        ++made;
        for (int i = 0; i < 19 && made < objects; ++i, ++made) {
            if (!pieces.empty()) pieces += ", ";
            pieces += R"({"name": "Piece )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 0.5) +
                      ", 0.25, " + std::to_string(-i) + R"(], "rotation": [0, )" + std::to_string(i * 10) +
                      R"(, 0], "components": [{"type": "Piece", "fields": {"value": )" + std::to_string(i) +
                      R"(, "speed": 1.5, "label": "p"}}]})";
        }
        if (!groups.empty()) groups += ", ";
        groups += R"({"name": "Group )" + std::to_string(g) + R"(", "position": [)" + std::to_string(g) +
                  R"(, 0, 0], "children": [)" + pieces + "]}";
    }
    return R"({"objects": [{"name": "Level", "components": [{"type": "Context", "fields": {"kind": "Scene"}},
        {"type": "BenchLevel"}], "children": [)" +
           groups + "]}]}";
}

// An engine with a game scene holding the level management controller and one level of 200 objects.
class BenchGame {
public:
    // The order matters: the types must be registered and both files written before LoadScene,
    // because the scene text refers to components and installers by name.
    BenchGame() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer that ends
        // with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "tossmark-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        Platform::EngineOptions options;
        options.consoleLog = false;
        options.userDataFolder = folder_ / "user";
        options.dataFolder = folder_ / "data";
        engine_ = std::make_unique<Platform::Engine>(options);
        Platform::PlatformSystems::AddTo(*engine_);
        Vornkit::Assembly::LibrarySystems::AddTo(*engine_);
        engine_->GetLog().SetEnabled(false);

        LM::LevelManagementTypes::Register(*engine_);
        Platform::ComponentRegistry::Of(*engine_).Register<BenchLevel>("BenchLevel");
        Platform::ComponentRegistry::Of(*engine_).Register<Piece>("Piece");
        Platform::InstallerRegistry::Of(*engine_).Register<BenchGameInstaller>("BenchGameInstaller");

        Write("Game.json", R"({"objects": [{"name": "Game", "components": [{"type": "Context", "fields": {
            "kind": "Scene", "installers": [{"type": "BenchGameInstaller"}, {"type": "LevelManagementInstaller",
            "fields": {"levelManagementSettings": {"orderedLevels": [
                {"sceneName": "Level01", "scenePath": "Levels/Level01.json", "isConstructed": true}]}}}]}}]}]})");
        // This path also stands in orderedLevels and in the build list, so a rename has to change
        // all three.
        Write("Levels/Level01.json", LevelScene(200));
        Platform::SceneManager::Of(*engine_).SetBuildList({"Game.json", "Levels/Level01.json"});

        Platform::SceneLoader loader(*engine_, root_);
        Platform::Scene& scene = loader.LoadScene("Game");
        game_ = scene.Find("Game")->GetComponent<Platform::Context>()->Container();
        controller_ = game_->ResolveRef<LM::DefaultLevelManagementController>();
    }
    ~BenchGame() {
        // The engine goes first, so it no longer uses the folder when that is deleted. The
        // error_code overload reports a failed delete through its argument instead of throwing a
        // filesystem error out of the destructor.
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    LM::DefaultLevelManagementController& Controller() { return *controller_; }
    // Advances the engine by a nominal 1/60 s per frame, without sleeping, until the promise
    // settles. Rejection ends the wait too, so a caller that depends on success has to check
    // IsResolved.
    template <typename T>
    void Await(const Platform::Promise<T>& promise) {
        while (promise.IsPending()) engine_->Frame(1.0f / 60.0f);
    }
    Platform::Engine& GetEngine() { return *engine_; }
    const std::shared_ptr<Platform::DiContainer>& GameContainer() { return game_; }

private:
    void Write(const std::string& relative, const std::string& text) {
        const auto path = folder_ / "data" / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // anything reads the file.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path folder_;
    std::unique_ptr<Platform::Engine> engine_;
    std::shared_ptr<Platform::DiContainer> root_ = Platform::DiContainer::Create();
    std::shared_ptr<Platform::DiContainer> game_;
    Platform::Ref<LM::DefaultLevelManagementController> controller_;
};

// From LoadCurrentLevel to the resolved promise: the file read on the worker thread, the frames
// until it is parsed, the scene built, its context installed, its components injected and created.
void BM_LoadLevelOf200Objects(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        auto load = game.Controller().LoadCurrentLevel();
        game.Await(load);
        if (!load.IsResolved()) state.SkipWithError("the level did not load");
        // The unload is waited for untimed, so the next iteration loads into a game without a
        // level again.
        state.PauseTiming();
        game.Await(game.Controller().UnloadAllLevels());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelOf200Objects)->Unit(benchmark::kMillisecond);

// From UnloadLevel to the resolved promise: the scene is closed at the end of the next frame.
void BM_UnloadLevelOf200Objects(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        state.PauseTiming();
        auto load = game.Controller().LoadCurrentLevel();
        game.Await(load);
        // Looking up the level belongs to the setup, so it happens before the timer resumes.
        const Platform::Ref<LM::AbstractLevel> level(&game.Controller().FirstLoadedLevel());
        state.ResumeTiming();
        game.Await(game.Controller().UnloadLevel(level));
    }
}
BENCHMARK(BM_UnloadLevelOf200Objects)->Unit(benchmark::kMillisecond);

// The main thread's share of a load, done at once: read, parse, build, install, inject, create
// (the asynchronous load reads and parses on a worker thread instead).
void BM_BuildLevelOf200ObjectsAtOnce(benchmark::State& state) {
    BenchGame game;
    // Starts from the game scene's container, where the loader in BenchGame starts from the root
    // container, to which nothing was bound there.
    Platform::SceneLoader loader(game.GetEngine(), game.GameContainer());
    // The controller takes no part in this load, so the level's values are bound by hand. Two are
    // strings and two are ints, so the ids are what tells them apart.
    const auto bindings = [](Platform::DiContainer& container) {
        container.Bind<std::string>().WithId("Id").FromInstance(std::string("Level01 1"));
        container.Bind<std::string>().WithId("Name").FromInstance(std::string("Level01"));
        container.Bind<int>().WithId("LevelIndex").FromInstance(0);
        container.Bind<int>().WithId("LevelProgression").FromInstance(1);
    };
    for (auto _ : state) {
        Platform::Scene& scene = loader.LoadScene("Level01", bindings);
        benchmark::DoNotOptimize(&scene);
        state.PauseTiming();
        // Closing the scene here keeps copies of the level from piling up across iterations.
        game.GetEngine().UnloadScene(scene);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevelOf200ObjectsAtOnce)->Unit(benchmark::kMillisecond);

} // namespace
