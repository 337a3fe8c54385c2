/*
 * Loads scenes from JSON files in a temporary data folder and checks which container injects their
 * components. A scene's Context gets a container whose parent is the one held by the loader, so
 * loading the level through the game scene's container lets it see the game's settings. A callback
 * passed to the load adds bindings to the new scene's container before its components are
 * injected. Failed loads must throw and leave no scene behind.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injectable.h"
#include "platform/di/Injector.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/SceneLoader.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

// The default of 1 differs from the 4.5 in the data, so a record that wasn't read would be
// noticed.
struct GameSettings {
    float speed = 1.0f;
    void ReadFields(FieldReader& fields) { fields("speed", speed); }
};

// Binds the settings record that its data carries.
class SettingsInstaller final : public Installer {
public:
    // The fields are read before InstallBindings runs, so the instance bound there carries the
    // values from the file. The nested record reads itself through its own ReadFields.
    void ReadFields(FieldReader& fields) { fields("settings", settings_); }
    void InstallBindings(DiContainer& container) override {
        container.Bind<GameSettings>().FromInstance(std::make_shared<GameSettings>(settings_));
    }

private:
    GameSettings settings_;
};

// All four dependencies are required, so this component loads only where a name, an index and the
// settings can be found.
class LevelComponent : public Component, public Injectable {
public:
    void Inject(Injector& injector) override {
        injector.Field(settings).Field(levelName, "Name").Field(levelIndex, "LevelIndex").Field(loader);
    }
    std::shared_ptr<GameSettings> settings;
    std::string levelName;
    int levelIndex = -1;
    // No test binds a loader, yet it is requested with Field, so loading has to provide one.
    std::shared_ptr<SceneLoader> loader;
};

class SceneLoaderTest : public TestSupport::EngineFixture {
protected:
    // The type names in the JSON are looked up in these registries, so both classes are registered
    // before any scene is loaded. Level01 binds no name or index itself; they have to come from
    // the load's callback.
    SceneLoaderTest() : EngineFixture(DataFolder::Temporary) {
        ComponentRegistry::Of(GetEngine()).Register<LevelComponent>("LevelComponent");
        InstallerRegistry::Of(GetEngine()).Register<SettingsInstaller>("SettingsInstaller");
        SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Game.json", "Scenes/Level01.json", "Scenes/Bare.json"});
        WriteDataFile("Scenes/Game.json", R"({"objects": [{"name": "Game Context", "components": [
            {"type": "Context", "fields": {"kind": "Scene",
              "installers": [{"type": "SettingsInstaller", "fields": {"settings": {"speed": 4.5}}}]}}]}]})");
        WriteDataFile("Scenes/Level01.json", R"({"objects": [{"name": "Level", "components": [
            {"type": "Context", "fields": {"kind": "Scene"}}, {"type": "LevelComponent"}]}]})");
        WriteDataFile("Scenes/Bare.json",
                      R"({"objects": [{"name": "Level", "components": [{"type": "LevelComponent"}]}]})");
    }

    // The local loader may go away on return because the engine holds the scene. The reference
    // returned is valid for as long as the Game scene stays loaded.
    Context& LoadGame() {
        SceneLoader loader(GetEngine(), root_);
        Scene& game = loader.LoadScene("Game");
        return *game.Find("Game Context")->GetComponent<Context>();
    }

    std::shared_ptr<DiContainer> root_ = DiContainer::Create(nullptr);
};

TEST_F(SceneLoaderTest, ALoadedSceneGetsAChildContextWithItsExtraBindings) {
    Context& game = LoadGame();
    ASSERT_NE(game.Container(), nullptr);
    EXPECT_FLOAT_EQ(game.Container()->Resolve<GameSettings>()->speed, 4.5f);

    // Taken from the game scene's container, so that this container becomes the parent of the
    // level's.
    auto loader = game.Container()->Resolve<SceneLoader>();
    auto load = loader->LoadSceneAsync("Level01", [](DiContainer& container) {
        container.Bind<std::string>().WithId("Name").FromInstance(std::string("Level01"));
        container.Bind<int>().WithId("LevelIndex").FromInstance(3);
    });
    // Steps drive the load forward, and the sleep leaves time for work off this thread. The bound
    // of 5000 turns makes a stuck load fail at the check below instead of hanging the test.
    for (int i = 0; i < 5000 && !load->IsDone(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed());
    auto* level = load->GetScene()->Find("Level")->GetComponent<LevelComponent>();
    EXPECT_EQ(level->levelName, "Level01");
    EXPECT_EQ(level->levelIndex, 3);
    EXPECT_FLOAT_EQ(level->settings->speed, 4.5f) << "the level's context sees the game scene's bindings";
    EXPECT_EQ(game.Container()->TryResolve<int>("LevelIndex"), nullptr)
        << "and the game scene does not see the level's";
}

TEST_F(SceneLoaderTest, ASceneContextInjectsEveryRootOfItsScene) {
    Context& game = LoadGame();
    // Replaces the file from the fixture before it is loaded: the Context now sits on a root
    // beside the level's, not on the same object.
    WriteDataFile("Scenes/Level01.json", R"({"objects": [
        {"name": "Context", "components": [{"type": "Context", "fields": {"kind": "Scene"}}]},
        {"name": "Level", "components": [{"type": "LevelComponent"}]}]})");
    SceneLoader loader(GetEngine(), game.Container());
    Scene& level = loader.LoadScene("Level01", [](DiContainer& container) {
        container.Bind<std::string>().WithId("Name").FromInstance(std::string("Level01"));
        container.Bind<int>().WithId("LevelIndex").FromInstance(7);
    });
    EXPECT_EQ(level.Find("Level")->GetComponent<LevelComponent>()->levelIndex, 7)
        << "a sibling root is injected by the scene's context, not by the parent";
}

TEST_F(SceneLoaderTest, ExtraBindingsNeedASceneContextAndAnUnknownInstallerNamesTheFile) {
    Context& game = LoadGame();
    SceneLoader loader(GetEngine(), game.Container());
    // Bare has no Context, so there is no container to take the extra bindings; the load fails
    // instead of dropping them.
    EXPECT_THROW(loader.LoadScene("Bare", [](DiContainer&) {}), std::logic_error);
    EXPECT_EQ(GetEngine().FindScene("Bare"), nullptr);

    // The path in the expected message follows this nesting: first object, first component, its
    // fields, first installer, type.
    WriteDataFile("Scenes/Level01.json", R"({"objects": [{"name": "Level", "components": [
        {"type": "Context", "fields": {"kind": "Scene", "installers": [{"type": "Nope"}]}}]}]})");
    try {
        loader.LoadScene("Level01");
        FAIL() << "an unknown installer loaded";
    } catch (const DataFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Scenes/Level01.json at $.objects[0].components[0].fields.installers[0].type: "
                                        "unknown installer type 'Nope'"));
    }
    // The scene must be gone after the error, or a half-built level would stay in the engine.
    EXPECT_EQ(GetEngine().FindScene("Level01"), nullptr);
}

} // namespace
