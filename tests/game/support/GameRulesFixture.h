#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "_Game/Scripts/Game/GameTypes.h"
#include "_Game/Scripts/Roll/RollControllerFactory.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/feedback/FeedbackController.h"
#include "library/level_management/AbstractLevel.h"
#include "library/level_management/DefaultLevelManagementController.h"
#include "library/level_management/LevelActivatedSignal.h"
#include "library/level_management/LevelFinishedSignal.h"
#include "library/level_management/LevelManagementBindings.h"
#include "library/level_management/LevelResetSignal.h"
#include "library/level_management/LevelStartSignal.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/SceneLoader.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/KeyValueStore.h"

namespace GameTests {

namespace LM = Vornkit::Assembly::LevelManagement;

// The level component of the test levels (the game's own level controller adds nothing the table
// and the roll use).
class RulesLevel : public LM::AbstractLevel {};

// The game scene's bindings that the rules need: the bus, the level management controller and the
// feedback controller.
class RulesGameInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override {
        Platform::SignalBusInstaller::Install(container);
        LM::LevelManagementBindings::BindDefaultController(container);
        container.Bind<Vornkit::Assembly::Feedback::FeedbackController>()
            .FromNewComponentOnNewObject()
            .UnderGroup("Default Controllers")
            .AsSingle()
            .NonLazy();
        // LevelFinishedSignal belongs to the game's container, whereas the start, reset and
        // activated signals are declared per level. Subscribers are optional because the fixture
        // itself adds none.
        container.DeclareSignal<LM::LevelFinishedSignal>().OptionalSubscribers();
    }
};

// A level's bindings as the game's level installer makes them: the level, its table and the roll factory.
class RulesLevelInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override {
        container.DeclareSignal<LM::LevelStartSignal>().OptionalSubscribers();
        container.DeclareSignal<LM::LevelResetSignal>().OptionalSubscribers();
        container.DeclareSignal<LM::LevelActivatedSignal>().OptionalSubscribers();
        // The level and the table are looked up among the objects of the level scene, so a scene
        // must contain a RulesLevel, which LevelScene adds, and a TableView if something asks for
        // the table.
        container.Bind<LM::AbstractLevel>().FromComponentInHierarchy().AsSingle();
        container.Bind<Tossmark::TableView>().FromComponentInHierarchy().AsSingle();
        container.Bind<Tossmark::RollController::Factory>().AsSingle();
    }
};

// Scene data for the rules' levels, as JSON text (arrays and objects are spliced in as written).

// A box collider component.
std::string Box(const Platform::Vector3& size, const Platform::Vector3& center = Platform::Vector3(0.0f));

// A table named "Table" with its start line at (0, 0.85, -1.4), its paper at (0, 0.8, 0), the array
// `zones` under "Values", `bottleCount` bottles under "Bottles", and the array `more` of its own children.
std::string TableObject(const std::string& zones, int bottleCount, const std::string& more = "[]");

// An engine with a data folder of its own holding a game scene (level management, settings) and
// one level scene, Level01, written by the test; the project's roll and trail templates are copied
// in. Layers 8 and 9 are "Table" and "Ground".
class GameRulesFixture : public TestSupport::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 64.0f; // exact in binary: game times add up exactly
    static constexpr int kTableLayer = 8;
    static constexpr int kGroundLayer = 9;

    // Types, installers and layer names have to be known before a scene that uses them is loaded,
    // which is why this happens here and not in LoadLevel.
    GameRulesFixture() : EngineFixture(DataFolder::Temporary) {
        Tossmark::GameTypes::RegisterAll(GetEngine());
        Platform::ComponentRegistry::Of(GetEngine()).Register<RulesLevel>("RulesLevel");
        auto& installers = Platform::InstallerRegistry::Of(GetEngine());
        installers.Register<RulesGameInstaller>("RulesGameInstaller");
        installers.Register<RulesLevelInstaller>("RulesLevelInstaller");
        GetEngine().Layers().Set(kTableLayer, "Table");
        GetEngine().Layers().Set(kGroundLayer, "Ground");
        for (const char* name : {"_Game/Prefabs/Roll.json", "_Game/Prefabs/RollTrail.json"}) {
            WriteDataFile(name, ProjectFile(name));
        }
    }

    static std::string ProjectFile(const std::string& relative) {
        // The project folder is a macro that the build must define. Binary mode copies the
        // template byte for byte.
        std::ifstream in(std::filesystem::path(TOSSMARK_GAME_TESTS_PROJECT_DIR) / relative, std::ios::binary);
        // Fails here with the file's name instead of letting an empty template be written.
        if (!in) throw std::runtime_error("cannot read the project's " + relative);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // Settings for a small table: every field the roll reads, then the members of the object `overrides`.
    static std::string RulesSettings(const std::string& overrides = "{}");

    // The level object with its context and level component, and the array `children` below it.
    static std::string LevelScene(const std::string& children);

    // Writes the scenes and the settings, opens the game at `progression` and loads Level01.
    RulesLevel& LoadLevel(const std::string& levelScene, int progression = 1,
                          const std::string& settings = RulesSettings());

    // Dereferences the level without a check, so it must not be called before LoadLevel.
    Platform::DiContainer& LevelContainer() const {
        return *level_->Owner().GetComponent<Platform::Context>()->Container();
    }
    // The path is relative to the level's object, as in "Hand". A missing object throws with its
    // path, so callers need no null check.
    Platform::SceneObject& LevelObject(const std::string& path) const {
        Platform::SceneObject* found = level_->Owner().Find(path);
        if (found == nullptr) throw std::runtime_error("no object Level/" + path);
        return *found;
    }
    // Asks the level's container, which hands out the same record as the game's, so a change made
    // through this reference is seen by both.
    Tossmark::Settings& GetSettings() const { return *LevelContainer().Resolve<Tossmark::Settings>(); }
    Platform::KeyValueStore& Store() { return Platform::KeyValueStore::Of(GetEngine()); }

    // The parentless container that the scene loader starts from. Members are destroyed in reverse
    // order of declaration, so the level reference goes first and this one last.
    std::shared_ptr<Platform::DiContainer> root_ = Platform::DiContainer::Create(nullptr);
    std::shared_ptr<Platform::DiContainer> gameContainer_;
    // Null until LoadLevel has succeeded.
    Platform::Ref<RulesLevel> level_;
};

} // namespace GameTests
