/*
 * Covers the container without any engine: how a request finds its binding, how instances are made
 * and injected, and how long they live. A request looks in the container asked and then up through
 * its parents, matching on type and identifier together. The binding then decides the source, such
 * as an instance, a new object or another contract, and the scope decides whether the result is
 * kept. The small structs serve as contracts whose Inject methods ask for further dependencies, so
 * a single request can set off a chain of them.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/di/Factory.h"

namespace {

using Platform::DiContainer;
using Platform::Injector;
using testing::ElementsAre;
using testing::HasSubstr;

// Mostly compared by pointer: the tests ask which instance was injected, not what it holds.
struct Settings {
    float throwSpeed = 1.0f;
};

struct ThrowState {
    virtual ~ThrowState() = default;
    std::shared_ptr<Settings> settings;
    virtual void Inject(Injector& injector) { injector.Field(settings); }
};

// Starts at -1 so that an injected index can be told from an untouched one.
struct HumanThrowState : ThrowState {
    int levelIndex = -1;
    void Inject(Injector& injector) override {
        // The base's dependencies are filled first, which also settles which missing binding is
        // reported first: Settings before LevelIndex.
        ThrowState::Inject(injector);
        injector.Field(levelIndex, "LevelIndex");
    }
};

// Shares no base with the other contracts, so it can stand for a type that nothing provides.
struct Unrelated {
    virtual ~Unrelated() = default;
};

TEST(DiContainerTest, AChildSeesItsParentsBindingsAndAParentNeverSeesItsChilds) {
    auto root = DiContainer::Create();
    auto level = root->CreateChild();
    auto player = level->CreateChild();
    auto settings = std::make_shared<Settings>();
    root->Bind<Settings>().FromInstance(settings);
    player->Bind<ThrowState>().AsPerRequest();

    EXPECT_EQ(player->Resolve<Settings>(), settings);
    // ThrowState is bound in the lowest container and Settings in the topmost, so its injection
    // has to climb two levels.
    EXPECT_EQ(player->Resolve<ThrowState>()->settings, settings); // injected from the parent's binding
    EXPECT_FALSE(level->HasBinding<ThrowState>());
    // TryResolve answers null for a missing binding where Resolve throws.
    EXPECT_EQ(root->TryResolve<ThrowState>(), nullptr);
    EXPECT_THROW(level->Resolve<ThrowState>(), Platform::MissingBindingError);
}

TEST(DiContainerTest, TheNearestBindingWinsOverAParents) {
    auto root = DiContainer::Create();
    auto child = root->CreateChild();
    root->Bind<int>().WithId("LevelIndex").FromInstance(1);
    // The same type and identifier in a parent is not a conflict. The search stops at the child's
    // binding and gives 2, while the root, which doesn't look down, still gives 1.
    child->Bind<int>().WithId("LevelIndex").FromInstance(2);
    EXPECT_EQ(*child->Resolve<int>("LevelIndex"), 2);
    EXPECT_EQ(*root->Resolve<int>("LevelIndex"), 1);
}

TEST(DiContainerTest, PerRequestMakesAFreshInstanceEachTimeAndSingleMakesOne) {
    auto container = DiContainer::Create();
    container->Bind<Settings>().AsSingle();
    container->Bind<ThrowState>().AsPerRequest();

    const auto first = container->Resolve<ThrowState>();
    const auto second = container->Resolve<ThrowState>();
    EXPECT_NE(first, second);
    // The scope belongs to each binding: two fresh states still share the one Settings, because
    // that is bound as single.
    EXPECT_EQ(first->settings, second->settings);
    EXPECT_EQ(container->Resolve<Settings>(), container->Resolve<Settings>());
}

TEST(DiContainerTest, AContractBoundToADerivedClassResolvesTheDerivedOneInjectedAsSuch) {
    auto container = DiContainer::Create();
    container->Bind<Settings>().AsSingle();
    container->Bind<int>().WithId("LevelIndex").FromInstance(4);
    container->Bind<ThrowState>().To<HumanThrowState>().AsPerRequest();

    const auto state = container->Resolve<ThrowState>();
    const auto* human = dynamic_cast<HumanThrowState*>(state.get());
    ASSERT_NE(human, nullptr);
    // The index is filled by the derived class's Inject, so injection reaches the object as what
    // it is and not just as the contract asked for.
    EXPECT_EQ(human->levelIndex, 4);
    EXPECT_NE(human->settings, nullptr);
    // The name comes from the object's run-time type; the static type here is ThrowState.
    EXPECT_EQ(Platform::ShortTypeNameOf(*state), "HumanThrowState");
}

TEST(DiContainerTest, IdentifiersSeparateBindingsOfOneType) {
    auto container = DiContainer::Create();
    container->Bind<int>().WithId("LevelIndex").FromInstance(2);
    container->Bind<int>().WithId("LevelProgression").FromInstance(3);
    container->Bind<std::string>().WithId("Name").FromInstance(std::string("Level05"));

    EXPECT_EQ(*container->Resolve<int>("LevelIndex"), 2);
    EXPECT_EQ(*container->Resolve<int>("LevelProgression"), 3);
    EXPECT_EQ(*container->Resolve<std::string>("Name"), "Level05");
    // A request without an identifier doesn't match bindings that have one, even though two ints
    // are bound.
    EXPECT_FALSE(container->HasBinding<int>());
    EXPECT_THROW(container->Resolve<int>("Id"), Platform::MissingBindingError);
}

struct Level {
    std::shared_ptr<Settings> cameraPosition;
    // An unlikely starting value, so that the test can see that Optional left it alone and didn't
    // reset it to 0.
    int levelIndex = -7;
    std::string name = "unset";
    void Inject(Injector& injector) {
        // Optional keeps the member's value when nothing is bound, while Field throws, so a Level
        // can't be made without a "Name" binding.
        injector.Optional(cameraPosition).Optional(levelIndex, "LevelIndex").Field(name, "Name");
    }
};

TEST(DiContainerTest, OptionalInjectionsAreLeftAsTheyAreWhenNothingIsBound) {
    auto container = DiContainer::Create();
    container->Bind<std::string>().WithId("Name").FromInstance(std::string("Level01"));
    // Instantiate makes and injects a Level although no Level is bound; only its dependencies need
    // bindings.
    auto bare = container->Instantiate<Level>();
    EXPECT_EQ(bare->cameraPosition, nullptr);
    EXPECT_EQ(bare->levelIndex, -7);
    EXPECT_EQ(bare->name, "Level01");

    auto settings = std::make_shared<Settings>();
    container->Bind<Settings>().FromInstance(settings);
    // Bindings added after the container has been used count from the next request on; the object
    // made earlier isn't touched.
    container->Bind<int>().WithId("LevelIndex").FromInstance(5);
    auto full = container->Instantiate<Level>();
    EXPECT_EQ(full->cameraPosition, settings);
    EXPECT_EQ(full->levelIndex, 5);
}

TEST(DiContainerTest, AMissingBindingNamesTheTypeTheIdentifierAndTheClassBeingInjected) {
    auto container = DiContainer::Create();
    try {
        // Two bindings are missing, and the one asked for first, Settings, is reported.
        container->Instantiate<HumanThrowState>();
        // Without this the test would pass when nothing is thrown at all, because the expectations
        // sit in the handler.
        FAIL() << "expected a missing binding";
    } catch (const Platform::MissingBindingError& error) {
        EXPECT_EQ(std::string(error.what()), "No binding for Settings without identifier, needed by HumanThrowState");
        EXPECT_EQ(error.Contract(), "Settings");
    }
    // With Settings in place the same call gets one field further and fails on the index instead.
    container->Bind<Settings>().AsSingle();
    try {
        container->Instantiate<HumanThrowState>();
        FAIL() << "expected a missing binding";
    } catch (const Platform::MissingBindingError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "No binding for int with identifier \"LevelIndex\", needed by HumanThrowState");
        EXPECT_EQ(error.Identifier(), "LevelIndex");
    }
    EXPECT_THAT(
        [&] { container->Resolve<ThrowState>("Throw"); },
        testing::ThrowsMessage<Platform::MissingBindingError>(HasSubstr("ThrowState with identifier \"Throw\"")));
}

struct CameraController {
    virtual ~CameraController() = default;
};
struct FollowCamera : CameraController {};

TEST(DiContainerTest, FromResolveHandsOutWhatTheOtherContractResolvesToUnchanged) {
    auto container = DiContainer::Create();
    container->Bind<FollowCamera>().AsSingle();
    container->Bind<CameraController>().FromResolve<FollowCamera>().AsSingle();
    // Both requests end at the same object: the second binding forwards to the first and
    // constructs nothing of its own.
    EXPECT_EQ(container->Resolve<CameraController>().get(), container->Resolve<FollowCamera>().get());

    // Per request, the other binding decides: a fresh object each time when it is per request.
    container->Bind<ThrowState>().WithId("fresh").AsPerRequest();
    container->Bind<Settings>().AsSingle();
    // The identifier of the target keeps this binding from referring to itself. No scope is named,
    // and the forwarded result isn't kept, so each request reaches "fresh" again.
    container->Bind<ThrowState>().FromResolve<ThrowState>("fresh");
    EXPECT_NE(container->Resolve<ThrowState>(), container->Resolve<ThrowState>());
}

struct LevelManagement {
    virtual ~LevelManagement() = default;
};
struct Progress {
    virtual ~Progress() = default;
};
// Two polymorphic bases give the object two subobjects at different addresses, which the sharing
// test relies on.
struct DefaultLevelManagement : LevelManagement, Progress {
    int made = 0;
};

TEST(DiContainerTest, TwoContractsBoundTogetherShareOneInstance) {
    auto container = DiContainer::Create();
    // One binding serves both contracts, so AsSingle covers the pair; asking by either base gives
    // the same object.
    container->Bind<LevelManagement, Progress>().To<DefaultLevelManagement>().AsSingle();
    const auto asManagement = container->Resolve<LevelManagement>();
    const auto asProgress = container->Resolve<Progress>();
    // Different base subobjects of the one object.
    EXPECT_EQ(dynamic_cast<DefaultLevelManagement*>(asManagement.get()),
              dynamic_cast<DefaultLevelManagement*>(asProgress.get()));
    EXPECT_NE(static_cast<void*>(asManagement.get()), static_cast<void*>(asProgress.get()));
}

struct AbstractService {
    virtual ~AbstractService() = default;
    virtual void Run() = 0;
};

// Requests its own contract while it is being made; followed blindly, this would recurse without
// end.
struct SelfNeeding {
    std::shared_ptr<SelfNeeding> self;
    void Inject(Injector& injector) { injector.Field(self); }
};

// All three mistakes are accepted by Bind and surface on Resolve, as logic errors whose text names
// the cause.
TEST(DiContainerTest, ConfigurationFaultsAreReportedNotFollowed) {
    auto container = DiContainer::Create();
    container->Bind<SelfNeeding>().AsSingle();
    EXPECT_THAT([&] { container->Resolve<SelfNeeding>(); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("circular dependency while making SelfNeeding")));

    container->Bind<AbstractService>(); // nothing to construct without To<>
    EXPECT_THAT([&] { container->Resolve<AbstractService>(); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("AbstractService has no source")));

    container->Bind<Unrelated>().WithId("a");
    // A second binding with equal type and identifier isn't an error by itself, since ResolveAll
    // can use several. Asking for a single one is what fails.
    container->Bind<Unrelated>().WithId("a");
    EXPECT_THAT([&] { container->Resolve<Unrelated>("a"); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("bound more than once")));
}

struct Filters {
    std::vector<std::shared_ptr<Settings>> all;
    // A vector field collects all the bindings of its element type instead of looking for a
    // binding of the vector.
    void Inject(Injector& injector) { injector.Field(all); }
};

TEST(DiContainerTest, ResolvingAllGathersEveryBindingNearestContainerFirst) {
    auto root = DiContainer::Create();
    auto child = root->CreateChild();
    auto far = std::make_shared<Settings>(Settings{1.0f});
    auto nearA = std::make_shared<Settings>(Settings{2.0f});
    auto nearB = std::make_shared<Settings>(Settings{3.0f});
    root->Bind<Settings>().FromInstance(far);
    child->Bind<Settings>().FromInstance(nearA);
    child->Bind<Settings>().FromInstance(nearB);

    // Pointers are compared, so this pins the order itself: the child's two in the order they were
    // bound, then the root's.
    EXPECT_THAT(child->ResolveAll<Settings>(), ElementsAre(nearA, nearB, far));
    EXPECT_THAT(child->Instantiate<Filters>()->all, ElementsAre(nearA, nearB, far));
    // No bindings at all gives an empty list and not a MissingBindingError.
    EXPECT_TRUE(child->ResolveAll<Unrelated>().empty());
    // The root has exactly one Settings, but the search doesn't go past the child's two to reach
    // it.
    EXPECT_THROW(child->Resolve<Settings>(), std::logic_error); // ambiguous in one container
}

struct IState {
    virtual ~IState() = default;
};
struct IdleState : IState {};

TEST(DiContainerTest, ResolvingByRunTimeTypeTakesTheObjectAsABaseOrFailsWithACastError) {
    auto container = DiContainer::Create();
    container->Bind<IdleState>().AsPerRequest();
    container->Bind<Settings>().AsSingle();
    // The type to find is given at run time, and the template argument only says which base the
    // caller wants back.
    const std::shared_ptr<IState> state = container->ResolveAs<IState>(typeid(IdleState));
    EXPECT_NE(dynamic_cast<IdleState*>(state.get()), nullptr);
    // The two failures differ: Settings is bound but isn't an IState, while Unrelated isn't bound
    // at all.
    EXPECT_THROW(container->ResolveAs<IState>(typeid(Settings)), std::bad_cast);
    EXPECT_THROW(container->ResolveAs<IState>(typeid(Unrelated)), Platform::MissingBindingError);
}

TEST(DiContainerTest, ResolvingTheContainerGivesTheResolvingOne) {
    auto root = DiContainer::Create();
    auto child = root->CreateChild();
    // Each container answers this request with itself, without a binding, so a child doesn't
    // receive its parent.
    EXPECT_EQ(child->Resolve<DiContainer>(), child);
    EXPECT_EQ(root->Resolve<DiContainer>(), root);
}

struct Coin {
    std::shared_ptr<Settings> settings;
    int value;
    // The value comes from whoever creates the coin, through Create or Instantiate, while the
    // settings come from the container.
    explicit Coin(int v) : value(v) {}
    void Inject(Injector& injector) { injector.Field(settings); }
};

class CoinFactory : public Platform::Factory<Coin, int> {};

TEST(DiContainerTest, AFactoryMakesInjectedObjectsInItsOwnContextAndTakesACreator) {
    auto root = DiContainer::Create();
    auto level = root->CreateChild();
    auto levelSettings = std::make_shared<Settings>();
    level->Bind<Settings>().FromInstance(levelSettings);
    level->BindFactory<CoinFactory>();
    auto player = level->CreateChild();
    // A nearer Settings for the player, which the coin must not get: the factory is bound in level
    // and injects from there.
    player->Bind<Settings>().FromInstance(std::make_shared<Settings>());

    auto factory = player->Resolve<CoinFactory>();
    // The factory is kept as one instance, and asking through a child container gives that same
    // one.
    EXPECT_EQ(factory, level->Resolve<CoinFactory>());
    const auto coin = factory->Create(5);
    EXPECT_EQ(coin->value, 5);
    EXPECT_EQ(coin->settings, levelSettings); // the factory's context, not the asker's
    EXPECT_NE(factory->Create(5), coin);

    auto tens = root->CreateChild();
    tens->Bind<Settings>().AsSingle();
    // A creator replaces the default construction. It receives the factory's container and the
    // arguments of Create, so 3 becomes a coin worth 30.
    tens->BindFactory<CoinFactory>(
        [](DiContainer& container, int value) { return container.Instantiate<Coin>(value * 10); });
    EXPECT_EQ(tens->Resolve<CoinFactory>()->Create(3)->value, 30);

    // The test still holds the factory, but it can't make anything once its container is disposed,
    // and it throws.
    level->Dispose();
    EXPECT_THROW(factory->Create(1), std::logic_error);
}

// A single that holds its container while the container holds the single would be an ownership
// cycle; Dispose breaks it by letting go of the singles.
TEST(DiContainerTest, DisposingReleasesTheSingleInstancesEvenWhenTheyHoldTheirContainer) {
    std::weak_ptr<CoinFactory> watched;
    std::weak_ptr<DiContainer> container;
    {
        auto level = DiContainer::Create();
        level->Bind<Settings>().AsSingle();
        level->BindFactory<CoinFactory>();
        // Kept as a weak pointer, so after this line the container is what keeps the factory
        // alive.
        watched = level->Resolve<CoinFactory>();
        container = level;
        level->Dispose();
        EXPECT_TRUE(watched.expired());
        // Dispose also drops the bindings, so a request finds nothing, and new bindings are
        // refused.
        EXPECT_THROW(level->Resolve<Settings>(), Platform::MissingBindingError);
        EXPECT_THROW(level->Bind<Settings>(), std::logic_error);
    }
    // The last strong pointer was the local one; if anything else still owned the container, it
    // would not have expired here.
    EXPECT_TRUE(container.expired());
}

} // namespace
