/*
 * Exercises dependency injection where it meets scene objects: where new components are placed,
 * when they are made, and how they end with their owner. The test components inject a shared
 * journal and write to it from Inject and OnCreate, so the entries show the order of the steps.
 * Tests either configure a container by hand, giving it a context object and a kind, or let a
 * Context component run its installers and inject a list of components. Components come back as
 * Ref handles, which turn null when the object goes away.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Factory.h"

namespace {

using Platform::Component;
using Platform::Context;
using Platform::ContextKind;
using Platform::DiContainer;
using Platform::Injector;
using Platform::Ref;
using testing::ElementsAre;

// The order of injections, creations and constructions across a test.
struct Journal {
    std::vector<std::string> entries;
};

// Base for the recording components. Inject has to run before OnCreate, since OnCreate writes
// through the journal pointer that Inject fills in. TypeName gives the run-time class, so the
// empty subclasses still leave distinct entries.
class Controller : public Component, public Platform::Injectable {
public:
    void Inject(Injector& injector) override {
        injector.Field(journal_);
        journal_->entries.push_back(TypeName() + ".inject");
    }
    void OnCreate() override { journal_->entries.push_back(TypeName() + ".create"); }

protected:
    std::shared_ptr<Journal> journal_;
};
class GameController : public Controller {};
class InputController : public Controller {};
class FeedbackController : public Controller {};

struct IInput {
    virtual ~IInput() = default;
    virtual int Touches() const = 0;
};
// Bound through IInput, which isn't a Component itself, to show that a Ref can be held to an
// interface of a component.
class TouchInput : public Controller, public IInput {
public:
    int Touches() const override { return 2; }
};

class ContextTest : public TestSupport::EngineFixture {
protected:
    // Gives a container a scene-kind context object and the journal binding that every Controller
    // requires. Without that binding, making any of the controllers would fail in Inject.
    std::shared_ptr<DiContainer> SceneContainer() {
        auto container = DiContainer::Create();
        container->SetContextObject(CreateObject("Scene Context"), ContextKind::Scene);
        container->Bind<Journal>().FromInstance(journal);
        return container;
    }
    // The test and the injected components share this one instance, so entries written by the
    // components can be read here directly.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(ContextTest, NewComponentsGoOnNewObjectsUnderTheNamedGroupMadeOnFirstUse) {
    auto container = SceneContainer();
    container->Bind<GameController>().FromNewComponentOnNewObject().UnderGroup("Default Controllers").AsSingle();
    container->Bind<IInput>()
        .To<TouchInput>()
        .FromNewComponentOnNewObject()
        .UnderGroup("Default Controllers")
        .AsSingle();
    // Binding alone creates nothing; the group appears when the first component is resolved into
    // it.
    EXPECT_EQ(GetScene().Find("Default Controllers"), nullptr);

    const Ref<GameController> game = container->ResolveRef<GameController>();
    const Ref<IInput> input = container->ResolveRef<IInput>();
    ASSERT_TRUE(game);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->Touches(), 2);
    EXPECT_EQ(container->ResolveRef<GameController>(), game);

    Platform::SceneObject* group = GetScene().Find("Default Controllers");
    ASSERT_NE(group, nullptr);
    // The group is a root of the scene, not a child of the "Scene Context" object.
    EXPECT_EQ(group->Parent(), nullptr);
    ASSERT_EQ(group->ChildCount(), 2); // one group object for both
    EXPECT_EQ(group->Child(0).Name(), "GameController");
    EXPECT_EQ(&group->Child(0), &game->Owner());
    EXPECT_EQ(group->Child(1).Name(), "TouchInput");
    EXPECT_THAT(journal->entries, ElementsAre("GameController.inject", "GameController.create", "TouchInput.inject",
                                              "TouchInput.create"));

    // A component is handed out as a handle: it reads null once destroyed, never dangles.
    GetEngine().DestroyImmediate(group->Child(1));
    EXPECT_FALSE(input);
    // The single isn't made again after its object is destroyed: the container goes on handing out
    // the dead handle.
    EXPECT_FALSE(container->ResolveRef<IInput>());
    EXPECT_THROW(container->Resolve<IInput>(), std::logic_error); // a component is not shared-owned
}

TEST_F(ContextTest, AnObjectContextPlacesNewObjectsUnderItsObject) {
    auto parent = SceneContainer();
    Platform::SceneObject& roll = CreateObject("Roll");
    // The child container has no journal binding of its own; the controller gets the journal
    // through the parent.
    auto container = parent->CreateChild();
    container->SetContextObject(roll, ContextKind::Object);
    container->Bind<GameController>().AsSingle(); // a component by default goes on a new object

    const Ref<GameController> machine = container->ResolveRef<GameController>();
    ASSERT_TRUE(machine);
    // Being a child of the context's object ties the component's life to it, so destroying roll
    // also clears the handle.
    EXPECT_EQ(machine->Owner().Parent(), &roll);
    GetEngine().DestroyImmediate(roll);
    EXPECT_FALSE(machine);
}

TEST_F(ContextTest, EagerBindingsAreMadeWhenTheContextStartsInBindingOrder) {
    auto container = SceneContainer();
    container->Bind<InputController>().UnderGroup("Default Controllers").AsSingle().NonLazy();
    // Bound between the two eager ones but without NonLazy, so it has to stay out of the journal.
    container->Bind<FeedbackController>().UnderGroup("Default Controllers").AsSingle();
    container->Bind<GameController>().UnderGroup("Default Controllers").AsSingle().NonLazy();
    EXPECT_TRUE(journal->entries.empty());

    container->CreateEagerBindings();
    EXPECT_THAT(journal->entries, ElementsAre("InputController.inject", "InputController.create",
                                              "GameController.inject", "GameController.create"));
    // A second pass finds both singles already made, so the journal stays at 4 entries.
    container->CreateEagerBindings(); // made once
    EXPECT_EQ(journal->entries.size(), 4u);
}

class Player : public Component {};
class Hand : public Component {};

TEST_F(ContextTest, ComponentsComeFromTheContextsObjectOrItsHierarchy) {
    Platform::SceneObject& player = CreateObject("Player");
    Platform::SceneObject& hand = CreateObject("Hand", &player);
    // Deactivated before the lookup, to prove that the hierarchy search doesn't skip inactive
    // objects.
    hand.SetActive(false);
    Player& playerComponent = player.AddComponent<Player>();
    Hand& handComponent = hand.AddComponent<Hand>();

    auto container = DiContainer::Create();
    container->SetContextObject(player, ContextKind::Object);
    container->Bind<Player>().FromComponentOnRoot().AsSingle();
    container->Bind<Hand>().FromComponentInHierarchy().AsSingle();
    // This binding is accepted although the player object carries no Hand. The error comes when it
    // is resolved, and names both the type and the object.
    container->Bind<Hand>().WithId("on root").FromComponentOnRoot();
    EXPECT_EQ(container->ResolveRef<Player>().Get(), &playerComponent);
    EXPECT_EQ(container->ResolveRef<Hand>().Get(), &handComponent); // inactive objects included
    EXPECT_THAT(
        [&] { container->ResolveRef<Hand>("on root"); },
        testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("no Hand on the context object \"Player\"")));
}

class RecordingInstaller : public Platform::Installer {
public:
    RecordingInstaller(std::shared_ptr<Journal> journal, std::string name)
        : journal_(std::move(journal)), name_(std::move(name)) {}
    void InstallBindings(DiContainer& container) override {
        journal_->entries.push_back(name_ + ".install");
        // The bound number is the journal's length after this installer's own entry, so it tells
        // the installer's position: in an empty journal the first one binds 1 and the second 2.
        container.Bind<int>().WithId(name_).FromInstance(static_cast<int>(journal_->entries.size()));
    }

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
};

// Needs something from each level: the journal from the parent container, the int from an
// installer and the controller from a binding in the context. The journal must be filled before
// the entry is written.
class LevelView : public Component, public Platform::Injectable {
public:
    void Inject(Injector& injector) override {
        injector.Field(journal).Field(first, "First").Field(game);
        journal->entries.push_back(Owner().Name() + ".inject");
    }
    void OnCreate() override { journal->entries.push_back(Owner().Name() + ".create"); }

    std::shared_ptr<Journal> journal;
    int first = 0;
    Ref<GameController> game;
};

TEST_F(ContextTest, BuildingRunsInstallersInjectsParentsFirstThenEagerBindingsThenCreates) {
    auto sceneContainer = SceneContainer();
    Platform::SceneObject& root = CreateObject("Level");
    Platform::SceneObject& child = CreateObject("Table", &root);
    // Added uncreated so that OnCreate is still pending; Build can then inject the components
    // before it creates them.
    Context& context = root.AddUncreatedComponent<Context>(ContextKind::Object);
    LevelView& rootView = root.AddUncreatedComponent<LevelView>();
    LevelView& childView = child.AddUncreatedComponent<LevelView>();
    context.AddInstaller(std::make_shared<RecordingInstaller>(journal, "First"));
    context.AddInstaller(std::make_shared<RecordingInstaller>(journal, "Second"));
    struct EagerInstaller : Platform::Installer {
        void InstallBindings(DiContainer& container) override { container.Bind<GameController>().AsSingle().NonLazy(); }
    };
    context.AddInstaller(std::make_shared<EagerInstaller>());

    // The parent's view is listed before the child's, and the context itself is part of the list
    // that Build works through.
    const std::vector<Component*> components{&context, &rootView, &childView};
    context.Build(sceneContainer, components);

    // The controller's entries come before "Level.inject" because LevelView resolves its game
    // field before it writes its own entry, and that makes the single if it doesn't exist yet. No
    // second controller appears, as the binding is AsSingle.
    EXPECT_THAT(journal->entries,
                ElementsAre("First.install", "Second.install", "GameController.inject", "GameController.create",
                            "Level.inject", "Table.inject", "Level.create", "Table.create"));
    // "First.install" was the only entry when this number was bound, so it is 1.
    EXPECT_EQ(rootView.first, 1);
    EXPECT_TRUE(rootView.game);
    EXPECT_EQ(childView.game, rootView.game);
    EXPECT_TRUE(context.IsCreated());
    EXPECT_EQ(context.Container()->Parent(), sceneContainer);
    // What installers bind goes into the context's own container and doesn't leak into the
    // parent's.
    EXPECT_FALSE(sceneContainer->HasBinding<int>("First"));
}

TEST_F(ContextTest, AContextIsDestroyedWithItsObjectAndItsBindingsWithIt) {
    auto sceneContainer = SceneContainer();
    Platform::SceneObject& roll = CreateObject("Roll");
    Context& context = roll.AddComponent<Context>();
    context.Install(sceneContainer);
    // Weak pointers are used so that the test doesn't keep alive the very objects whose end it
    // checks.
    std::weak_ptr<DiContainer> container = context.Container();
    // The identifier keeps this journal apart from the one bound in the parent, so the container
    // is its sole owner.
    context.Container()->Bind<Journal>().WithId("own").AsSingle();
    std::weak_ptr<Journal> single = context.Container()->Resolve<Journal>("own");
    ASSERT_FALSE(single.expired());

    GetEngine().Destroy(roll);
    // The destruction is checked after a step, unlike DestroyImmediate, whose effect the other
    // tests read at once.
    Step();
    EXPECT_TRUE(single.expired());
    EXPECT_TRUE(container.expired());
    EXPECT_NO_THROW(sceneContainer->Resolve<Journal>()); // the parent goes on
}

TEST_F(ContextTest, AFactoryOfComponentsPlacesThemInItsContext) {
    auto container = SceneContainer();
    container->BindFactory<Platform::Factory<GameController>>();
    auto factory = container->Resolve<Platform::Factory<GameController>>();
    // Every Create makes a new component on a new object, with injection and creation done by the
    // time it returns. No group is named and the context is scene-kind, so the objects become
    // roots.
    const Ref<GameController> first = factory->Create();
    const Ref<GameController> second = factory->Create();
    ASSERT_TRUE(first);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Owner().Parent(), nullptr);
    EXPECT_THAT(journal->entries, ElementsAre("GameController.inject", "GameController.create", "GameController.inject",
                                              "GameController.create"));
}

} // namespace
