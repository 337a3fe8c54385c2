/*
 * Checks a signal bus that carries typed structs to handlers: a type is declared first, then
 * subscribed to, then fired, and the handlers have run by the time the fire returns. Handlers
 * append to a vector that the test owns, so one comparison shows both who was called and in what
 * order. Later tests chain a bus to a parent, drop subscriptions in the middle of a fire, read the
 * log after fires that nobody hears, and let a container supply the buses of nested contexts.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"

namespace {

using Platform::SignalBus;
using testing::ElementsAre;
using testing::HasSubstr;

struct PlaySignal {};
struct LevelFinishedSignal {
    int level = 0;
    bool success = false;
};
struct PlayerFinishSignal {
    int player = 0;
};

// Stands for an object subscribed by method pointer. It borrows the vector, so the vector has to
// outlive each fire that reaches it.
struct GameFlow {
    std::vector<std::string>* seen;
    void OnLevelFinished(const LevelFinishedSignal& signal) {
        // LevelFinishedSignal{3, true} is recorded as "finished 3 won", so the text proves that
        // the fields arrived as well as the call.
        seen->push_back("finished " + std::to_string(signal.level) + (signal.success ? " won" : " lost"));
    }
};

TEST(SignalBusTest, DeclaredSignalsReachTheirSubscribersInsideFire) {
    SignalBus bus;
    bus.DeclareSignal<PlaySignal>();
    bus.DeclareSignal<LevelFinishedSignal>();
    std::vector<std::string> seen;
    GameFlow flow{&seen};
    // The returned subscription is kept because a lambda gives nothing else to unsubscribe by; the
    // method handler below is found again by its object and method pair.
    const auto play = bus.Subscribe<PlaySignal>([&] { seen.push_back("play"); });
    bus.Subscribe(&flow, &GameFlow::OnLevelFinished);

    bus.Fire<PlaySignal>();
    bus.Fire(LevelFinishedSignal{3, true});
    // Nothing is pumped or flushed between the fires and this check, so delivery has to be
    // synchronous.
    EXPECT_THAT(seen, ElementsAre("play", "finished 3 won"));

    bus.Unsubscribe(play);
    bus.Unsubscribe(&flow, &GameFlow::OnLevelFinished);
    seen.clear();
    // The type stays declared after its last handler leaves, so this fire finds nobody to call but
    // does not throw.
    bus.Fire<PlaySignal>();
    bus.Fire(LevelFinishedSignal{4, false});
    EXPECT_TRUE(seen.empty());
}

TEST(SignalBusTest, AnUndeclaredSignalIsAnErrorForFireAndSubscribeAndIgnoredByTryFire) {
    SignalBus bus;
    bus.DeclareSignal<PlaySignal>();
    // The message carries the struct's name, so renaming the struct means changing the expected
    // text too.
    EXPECT_THAT([&] { bus.Fire(PlayerFinishSignal{1}); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("cannot fire PlayerFinishSignal")));
    EXPECT_THAT([&] { bus.Subscribe<PlayerFinishSignal>([] {}); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("PlayerFinishSignal: it is not declared")));
    // The same undeclared signal gives false here instead of an exception.
    EXPECT_FALSE(bus.TryFire(PlayerFinishSignal{1}));
    int plays = 0;
    bus.Subscribe<PlaySignal>([&](const PlaySignal&) { ++plays; });
    EXPECT_TRUE(bus.TryFire<PlaySignal>());
    EXPECT_EQ(plays, 1);
    // Declaring a type twice on one bus is an error, not a silent repeat.
    EXPECT_THROW(bus.DeclareSignal<PlaySignal>(), std::logic_error);
}

TEST(SignalBusTest, AChildBusPassesWhatItDoesNotDeclareToItsParent) {
    auto game = std::make_shared<SignalBus>();
    game->DeclareSignal<LevelFinishedSignal>();
    SignalBus level(game);
    level.DeclareSignal<PlayerFinishSignal>();

    std::vector<std::string> seen;
    GameFlow flow{&seen};
    game->Subscribe(&flow, &GameFlow::OnLevelFinished);
    level.Subscribe<PlayerFinishSignal>(
        [&](const PlayerFinishSignal& s) { seen.push_back("player " + std::to_string(s.player)); });
    // A subscription through the child lands on the parent's declaration.
    level.Subscribe<LevelFinishedSignal>([&] { seen.push_back("level saw it"); });

    level.Fire(PlayerFinishSignal{2});
    // The child does not declare this type, so the fire goes on to the parent's handlers, which
    // run in the order they subscribed: the flow first, the lambda second.
    level.Fire(LevelFinishedSignal{7, true});
    EXPECT_THAT(seen, ElementsAre("player 2", "finished 7 won", "level saw it"));
    // Lookup goes from child to parent and not back, so the child's own declaration stays unknown
    // to the parent.
    EXPECT_FALSE(game->IsDeclared<PlayerFinishSignal>());
    EXPECT_FALSE(game->TryFire(PlayerFinishSignal{3}));
}

TEST(SignalBusTest, HandlersMayUnsubscribeDuringAFire) {
    SignalBus bus;
    bus.DeclareSignal<PlaySignal>();
    std::vector<std::string> seen;
    // Both are declared ahead of the lambdas because the first handler captures them by reference.
    // The second is still unassigned when that handler is subscribed, but holds its value before
    // the first fire.
    Platform::SignalSubscription first, second;
    first = bus.Subscribe<PlaySignal>([&] {
        seen.push_back("first");
        bus.Unsubscribe(first);
        bus.Unsubscribe(second);
    });
    second = bus.Subscribe<PlaySignal>([&] { seen.push_back("second"); });
    bus.Subscribe<PlaySignal>([&] { seen.push_back("third"); });
    // In the first fire the first handler removes itself and the second, which is then skipped
    // although its turn had not come, while the third still runs. The second fire reaches the
    // third alone, giving first, third, third.
    bus.Fire<PlaySignal>();
    bus.Fire<PlaySignal>();
    EXPECT_THAT(seen, ElementsAre("first", "third", "third"));
    EXPECT_EQ(bus.SubscriberCount<PlaySignal>(), 1);
}

class SignalBusLogTest : public TestSupport::EngineFixture {};

TEST_F(SignalBusLogTest, FiringWithoutSubscribersWarnsUnlessTheyAreOptionalOrRequired) {
    SignalBus bus;
    bus.DeclareSignal<PlaySignal>();
    bus.DeclareSignal<LevelFinishedSignal>().OptionalSubscribers();
    bus.DeclareSignal<PlayerFinishSignal>().RequireSubscriber();

    bus.Fire<PlaySignal>();
    bus.Fire<LevelFinishedSignal>();
    // Exactly one entry is expected, which also proves that the signal with optional subscribers
    // was fired silently.
    EXPECT_THAT(LogMessages(), ElementsAre("[SignalBus] Fired PlaySignal without subscribers"));
    EXPECT_EQ(LogEntries().front().level, Platform::LogLevel::Warning);
    // This comes after the log check because a missing required subscriber ends in an exception,
    // not a warning.
    EXPECT_THAT([&] { bus.Fire<PlayerFinishSignal>(); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("PlayerFinishSignal, which requires a subscriber")));
}

TEST(SignalBusContainerTest, EachContextBelowTheInstallingOneGetsItsOwnBusWithTheParentsAsParent) {
    auto game = Platform::DiContainer::Create();
    auto bare = Platform::DiContainer::Create();
    // A container without the installer has no bus: declaring throws, and TryResolve answers with
    // null.
    EXPECT_THROW(bare->DeclareSignal<PlaySignal>(), std::logic_error);
    EXPECT_EQ(bare->TryResolve<SignalBus>(), nullptr);

    Platform::SignalBusInstaller::Install(*game);
    game->DeclareSignal<LevelFinishedSignal>();
    // The child gets a bus of its own without a second Install, linked to the one above it.
    auto level = game->CreateChild();
    level->DeclareSignal<PlayerFinishSignal>();

    const auto gameBus = game->Resolve<SignalBus>();
    const auto levelBus = level->Resolve<SignalBus>();
    EXPECT_NE(gameBus, levelBus);
    EXPECT_EQ(levelBus->Parent(), gameBus);
    // Resolving again in the same context gives the same bus, so declarations and subscriptions
    // made there are shared.
    EXPECT_EQ(level->Resolve<SignalBus>(), levelBus);
    EXPECT_TRUE(levelBus->IsDeclared<LevelFinishedSignal>());
    EXPECT_FALSE(gameBus->IsDeclared<PlayerFinishSignal>());
}

} // namespace
