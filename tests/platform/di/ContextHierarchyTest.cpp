/*
 * Checks which container injects a component when whole templates are built with contexts nested
 * inside them. Two context types install the same identifier with different strings, so the string
 * a probe receives tells which container served it. The test writes templates as data files,
 * instantiates them with a callback that passes the built components to an outer container, then
 * compares strings, container pointers and the parent chain.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"

namespace {

using Platform::Component;
using Platform::Context;
using Platform::DiContainer;
using Platform::Injector;

// Records which context injected it.
class Probe : public Component, public Platform::Injectable {
public:
    // The container field needs no binding because a container resolves itself, so the probe ends
    // up holding the very one that injected it.
    void Inject(Injector& injector) override { injector.Field(which, "Which").Field(container); }
    // A null container at this point would mean creation ran ahead of injection; the flag keeps
    // that order for the test to check later.
    void OnCreate() override { createdAfterInjection = container != nullptr; }

    std::string which;
    std::shared_ptr<DiContainer> container;
    bool createdAfterInjection = false;
};

class NamingInstaller : public Platform::Installer {
public:
    explicit NamingInstaller(std::string name) : name_(std::move(name)) {}
    void InstallBindings(DiContainer& container) override {
        container.Bind<std::string>().WithId("Which").FromInstance(name_);
    }

private:
    std::string name_;
};

class LevelContext : public Context {
public:
    LevelContext() { AddInstaller(std::make_shared<NamingInstaller>("level")); }
};
class PlayerContext : public Context {
public:
    PlayerContext() { AddInstaller(std::make_shared<NamingInstaller>("player")); }
};

class ContextHierarchyTest : public TestSupport::EngineFixture {
protected:
    ContextHierarchyTest() : EngineFixture(DataFolder::Temporary) {
        // The registered names are the ones the templates use in their "type" entries, so they
        // have to be in place before anything is instantiated.
        auto& registry = Platform::ComponentRegistry::Of(GetEngine());
        registry.Register<Probe>("Probe");
        registry.Register<LevelContext>("LevelContext");
        registry.Register<PlayerContext>("PlayerContext");
    }
};

TEST_F(ContextHierarchyTest, EachComponentOfABuiltTemplateIsInjectedByTheNearestContextAtOrAboveIt) {
    // The player's probe comes before the player's context on its object: it still belongs to it.
    WriteDataFile("Prefabs/Level.json", R"({"name": "Level",
      "components": [{"type": "LevelContext"}, {"type": "Probe"}],
      "children": [
        {"name": "Table", "components": [{"type": "Probe"}]},
        {"name": "Player", "components": [{"type": "Probe"}, {"type": "PlayerContext"}],
         "children": [{"name": "Hand", "components": [{"type": "Probe"}]}]}]})");
    WriteDataFile("Prefabs/Loose.json", R"({"name": "Loose", "components": [{"type": "Probe"}]})");

    auto outer = DiContainer::Create();
    outer->Bind<std::string>().WithId("Which").FromInstance(std::string("outer"));
    // Instantiate passes in the components it has just built, and OnCreate must not have run on
    // them yet or createdAfterInjection would stay false. Capturing outer by reference is fine, as
    // both calls finish within the test.
    const auto prepare = [&](Platform::Scene&, const Platform::BuiltHierarchy& built) {
        Context::PrepareHierarchy(outer, built.components);
    };
    auto& manager = Platform::SceneManager::Of(GetEngine());
    Platform::SceneObject& level = manager.Instantiate("Prefabs/Level.json", nullptr, &GetScene(), prepare);
    Platform::SceneObject& loose = manager.Instantiate("Prefabs/Loose.json", nullptr, &GetScene(), prepare);

    // An empty path stands for the level's root. The result is dereferenced unchecked, so a path
    // must name an existing object that carries a Probe.
    const auto probeOn = [&](const std::string& path) -> Probe& {
        Platform::SceneObject* object = path.empty() ? &level : level.Find(path);
        return *object->GetComponent<Probe>();
    };
    EXPECT_EQ(probeOn("").which, "level");
    EXPECT_EQ(probeOn("Table").which, "level");
    EXPECT_EQ(probeOn("Player").which, "player");
    EXPECT_EQ(probeOn("Player/Hand").which, "player");
    // Loose has no context of its own, so the container given to PrepareHierarchy serves it
    // directly.
    EXPECT_EQ(loose.GetComponent<Probe>()->which, "outer");

    // The lookup by the base type finds LevelContext and PlayerContext alike.
    const auto& levelContainer = level.GetComponent<Context>()->Container();
    const auto& playerContainer = level.Find("Player")->GetComponent<Context>()->Container();
    EXPECT_EQ(probeOn("").container, levelContainer);
    EXPECT_EQ(probeOn("Player/Hand").container, playerContainer);
    EXPECT_EQ(playerContainer->Parent(), levelContainer);
    EXPECT_EQ(levelContainer->Parent(), outer);
    EXPECT_TRUE(probeOn("Player/Hand").createdAfterInjection);
}

} // namespace
