#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "library/level_management/AbstractGeneratedLevel.h"
#include "library/level_management/AbstractLevel.h"
#include "library/level_management/DefaultLevelManagementController.h"
#include "library/level_management/LevelActivatedSignal.h"
#include "library/level_management/LevelFinishedSignal.h"
#include "library/level_management/LevelManagementBindings.h"
#include "library/level_management/LevelManagementTypes.h"
#include "library/level_management/LevelResetSignal.h"
#include "library/level_management/LevelStartSignal.h"
#include "library/level_management/LevelWrapSignal.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/SceneLoader.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/storage/KeyValueStore.h"

namespace LevelManagementTests {

namespace LM = Vornkit::Assembly::LevelManagement;

// A level component as a game would write one; it also takes the generated level when bound.
class TestLevel : public LM::AbstractLevel {
public:
    void Inject(Platform::Injector& injector) override {
        AbstractLevel::Inject(injector);
        injector.Optional(generatedLevel);
    }
    std::shared_ptr<LM::AbstractGeneratedLevel> generatedLevel;
};

// Another level type, for loads that ask for the wrong one.
class OtherLevel : public LM::AbstractLevel {};

// The game scene's bindings: the signal bus, the level management controller under both of its
// contracts (eager, under "Default Controllers"), and the scene-wide level signals.
class TestGameInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override {
        Platform::SignalBusInstaller::Install(container);
        LM::LevelManagementBindings::BindDefaultController(container);
        container.DeclareSignal<LM::LevelFinishedSignal>().OptionalSubscribers();
        container.DeclareSignal<LM::LevelWrapSignal>().OptionalSubscribers();
    }
};

// A level scene's bindings: the level signals.
class TestLevelInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override {
        container.DeclareSignal<LM::LevelStartSignal>().OptionalSubscribers();
        container.DeclareSignal<LM::LevelResetSignal>().OptionalSubscribers();
        container.DeclareSignal<LM::LevelActivatedSignal>().OptionalSubscribers();
    }
};

// An engine with the data folder of its own: a game scene whose context holds the level
// management installer with the given ordered levels, and level scenes under Scenes/Levels/.
class LevelManagementFixture : public TestSupport::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 64.0f; // exact in binary: game times read back exactly

    LevelManagementFixture() : EngineFixture(DataFolder::Temporary) {
        LM::LevelManagementTypes::Register(GetEngine());
        auto& components = Platform::ComponentRegistry::Of(GetEngine());
        components.Register<TestLevel>("TestLevel");
        components.Register<OtherLevel>("OtherLevel");
        auto& installers = Platform::InstallerRegistry::Of(GetEngine());
        installers.Register<TestGameInstaller>("TestGameInstaller");
        installers.Register<TestLevelInstaller>("TestLevelInstaller");
    }

    // An ordered-level entry for Scenes/Levels/<name>.json.
    struct LevelEntry {
        std::string name;
        bool enabledOnSecondPlaythrough = true;
    };
    // Level01 ... LevelNN, with the entries at `disabled` not enabled for the second playthrough.
    static std::vector<LevelEntry> Entries(int count, std::vector<int> disabled = {});
    static std::string LevelName(int i) { return (i + 1 < 10 ? "Level0" : "Level") + std::to_string(i + 1); }

    static std::string LevelScene(const std::string& levelType = "TestLevel");

    // The game scene: its context with the game's installer and the level management installer,
    // whose "levelManagementSettings" field is the JSON text `settingsField`.
    static std::string GameScene(const std::string& settingsField);
    // The level management settings of `orderedLevels`, as JSON text.
    static std::string Settings(const std::vector<LevelEntry>& orderedLevels, bool repeatRandomized = false);

    // Writes the game scene and a scene for every entry, sets the build list, opens the game scene.
    LM::DefaultLevelManagementController& OpenGame(const std::vector<LevelEntry>& orderedLevels,
                                                   bool repeatRandomized = false);

    // Opens the game scene already written and listed.
    LM::DefaultLevelManagementController& OpenGameScene() {
        Platform::SceneLoader loader(GetEngine(), root_);
        Platform::Scene& scene = loader.LoadScene("Game");
        game_ = scene.Find("Game Context")->GetComponent<Platform::Context>()->Container();
        return *game_->ResolveRef<LM::DefaultLevelManagementController>();
    }

    Platform::DiContainer& GameContainer() { return *game_; }
    Platform::KeyValueStore& Store() { return Platform::KeyValueStore::Of(GetEngine()); }

    // Steps frames (giving the loader's worker thread time) until `done` holds; false if it never does.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1, kDt);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    template <typename T>
    bool Settles(const Platform::Promise<T>& promise) {
        return StepUntil([&] { return !promise.IsPending(); });
    }
    // The value of a resolved promise of a level.
    template <typename T>
    static Platform::Ref<T> ValueOf(const Platform::Promise<Platform::Ref<T>>& promise) {
        Platform::Ref<T> value;
        promise.Then([&](const Platform::Ref<T>& level) { value = level; });
        return value;
    }
    // The message of a rejected promise's failure.
    template <typename T>
    static std::string ErrorOf(const Platform::Promise<T>& promise) {
        try {
            if (promise.Error()) std::rethrow_exception(promise.Error());
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    bool Logged(const std::string& message) const {
        for (const auto& line : LogMessages()) {
            if (line == message) return true;
        }
        return false;
    }

    std::shared_ptr<Platform::DiContainer> root_ = Platform::DiContainer::Create(nullptr);
    std::shared_ptr<Platform::DiContainer> game_;
};

} // namespace LevelManagementTests
