/*
 * Checks how the controller moves through an ordered level list and what it saves on the way: the
 * level index, the level progression and the seed of a shuffled repeat. Most tests open a game
 * with a generated list, place the controller at an index and progression, call IncreaseLevel and
 * look at the store, the log and the wrap signal. Index and progression are separate: the index
 * stays within the list, while the progression goes on counting up from 1. Because the position
 * outlives the controller, several tests write to the store directly or read its file back.
 */
#include <gmock/gmock.h>

#include "LevelManagementFixture.h"
#include "library/level_management/LevelManagementSettings.h"

namespace LevelManagementTests {
namespace {

using LM::DefaultLevelManagementController;
using testing::ElementsAre;

class DefaultLevelManagementControllerTest : public LevelManagementFixture {
protected:
    // The level indices that IncreaseLevel walks through, starting with the current one.
    std::vector<int> Walk(DefaultLevelManagementController& controller, int increases) {
        // The result has one element more than the number of increases, because the starting index
        // comes first. The controller is really advanced, so a second walk goes on from where the
        // first ended.
        std::vector<int> indices{controller.LevelIndex()};
        for (int i = 0; i < increases; ++i) {
            controller.IncreaseLevel();
            indices.push_back(controller.LevelIndex());
        }
        return indices;
    }
    // Takes the enumerator by value and reads exactly count names. The count is the limit because
    // a sequence starts the list over at its end, as the seven names read from six entries below
    // show.
    std::vector<std::string> Names(LM::LevelWrapperEnumerator sequence, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(sequence.Next().LevelName());
        return names;
    }
    // What a restarted game would read: the store file itself.
    std::pair<int, int> StoredPosition() {
        // Writes may still be under way, so the file is read after they are done. A second store
        // object on the same path sees just what reached the file, not the values held in memory.
        Store().WaitForWrites();
        Platform::KeyValueStore file(Store().FilePath(), GetEngine().GetLog());
        // -100 stands for a missing key. The controller keeps the index at 0 or above and the
        // progression at 1 or above, so the two cannot be confused.
        return {file.GetInt("Level Index", -100), file.GetInt("Level Progression", -100)};
    }
};

TEST_F(DefaultLevelManagementControllerTest, AFreshInstallStartsAtTheFirstLevelAndAdvancingIsSavedAndLogged) {
    auto& controller = OpenGame(Entries(3));
    EXPECT_EQ(controller.LevelIndex(), 0);
    EXPECT_EQ(controller.LevelProgression(), 1);
    controller.IncreaseLevel();
    EXPECT_EQ(controller.LevelIndex(), 1);
    EXPECT_EQ(controller.LevelProgression(), 2);
    EXPECT_EQ(StoredPosition(), std::make_pair(1, 2));
    EXPECT_TRUE(
        Logged("[DefaultLevelManagementController] Increasing level from 0 -> 1, level progression from 1 -> 2."));

    // A restart reads the position back when the controller is created.
    controller.SetLevelProgression(9);
    GetEngine().DestroyImmediate(controller.Owner());
    // Written straight to the store once the first controller is gone, so the new one can know the
    // 2 only by reading it when created. The 9 was saved by the first controller's setter.
    Store().SetInt("Level Index", 2);
    auto& second = GameContainer().InstantiateComponentOnNewObject<DefaultLevelManagementController>();
    EXPECT_EQ(second.LevelIndex(), 2);
    EXPECT_EQ(second.LevelProgression(), 9);
}

// The first playthrough plays every entry in order whatever its flags; from the second on,
// entries not enabled for it are skipped up to the end of the list (the walk does not go round).
TEST_F(DefaultLevelManagementControllerTest, TheSecondPlaythroughSkipsDisabledEntriesUpToTheEndOfTheList) {
    // The second argument lists the entries that are disabled for the second playthrough, which
    // leaves 3 to 6 enabled.
    auto& controller = OpenGame(Entries(10, {0, 1, 2, 7, 8, 9}));
    // Nine increases from progression 1 end at progression 10 on index 9, which is still the first
    // playthrough, so the disabled entries are played too.
    EXPECT_THAT(Walk(controller, 9), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(controller.LevelProgression(), 10);
    EXPECT_EQ(controller.NextLevelIndex(), 3) << "the wrap skips entries 0 to 2";
    // The step from 9 wraps to 0, passes over the disabled 0, 1 and 2 and lands on 3.
    EXPECT_THAT(Walk(controller, 4), ElementsAre(9, 3, 4, 5, 6));
    // From 6 the next place is 7. Entries 7, 8 and 9 are all disabled and the search stops at the
    // end of the list, so it falls back to 7.
    EXPECT_EQ(controller.NextLevelIndex(), 7) << "no qualifying entry before the end: the index itself";
    EXPECT_FALSE(Store().HasKey(DefaultLevelManagementController::SeedKey)) << "repeatRandomized is off";
}

TEST_F(DefaultLevelManagementControllerTest, AOneEntryListAlwaysPlaysItsOnlyEntry) {
    // The single entry is disabled and shuffling is on. Still the index stays 0, while three
    // increases take the progression from 1 to 4.
    auto& controller = OpenGame(Entries(1, {0}), true);
    EXPECT_THAT(Walk(controller, 3), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(controller.LevelProgression(), 4);
    EXPECT_FALSE(Store().HasKey(DefaultLevelManagementController::SeedKey)) << "staying on 0 is no wrap";
}

TEST_F(DefaultLevelManagementControllerTest, IndicesOutsideTheListAreClampedAndProgressionStaysPositive) {
    auto& controller = OpenGame(Entries(5));
    // An index below the list becomes the last one and an index above it becomes the first. This
    // is not a modulo: with five entries -7 gives 4, where a modulo would give 3.
    struct Case {
        int written;
        int stored;
    };
    for (const Case c : {Case{-1, 4}, Case{5, 0}, Case{3, 3}, Case{-7, 4}, Case{50, 0}}) {
        controller.SetLevelIndex(c.written);
        EXPECT_EQ(controller.LevelIndex(), c.stored) << c.written;
        // Read from the store in memory, so no wait for the file is needed; the progression below
        // is checked in the file itself.
        EXPECT_EQ(Store().GetInt("Level Index", -100), c.stored) << c.written;
    }
    for (const int written : {0, -5}) {
        controller.SetLevelProgression(written);
        EXPECT_EQ(controller.LevelProgression(), 1) << written;
        EXPECT_EQ(StoredPosition().second, 1) << written;
    }
}

// A stored position out of range (an old or edited file) is reported and replaced when it is read.
TEST_F(DefaultLevelManagementControllerTest, AStoredPositionOutOfRangeIsReportedAndReplacedOnReading) {
    // Both values must be in the store before the game is opened, because the controller takes its
    // position from there.
    Store().SetInt("Level Index", -3);
    Store().SetInt("Level Progression", -5);
    auto& controller = OpenGame(Entries(3));
    EXPECT_EQ(controller.LevelIndex(), 0);
    EXPECT_EQ(controller.LevelProgression(), 1);
    EXPECT_TRUE(Logged("[DefaultLevelManagementController] The stored level index -3 is out of range; starting at 0"));
    EXPECT_TRUE(
        Logged("[DefaultLevelManagementController] The stored level progression -5 is out of range; starting at 1"));
}

TEST_F(DefaultLevelManagementControllerTest, AWrapWithShufflingDrawsAStoredSeedAndAnnouncesIt) {
    auto& controller = OpenGame(Entries(3), true);
    int wraps = 0;
    GameContainer().Resolve<Platform::SignalBus>()->Subscribe<LM::LevelWrapSignal>([&] { ++wraps; });
    // Index 2 is the last of three entries, so at progression 3 the next increase ends the first
    // playthrough and wraps.
    controller.SetLevelIndex(2);
    controller.SetLevelProgression(3);
    // Drops the messages of the setup, since the whole log is compared below.
    ClearLog();
    controller.IncreaseLevel();

    // An assertion, as the checks that follow mean nothing without a stored seed.
    ASSERT_TRUE(Store().HasKey(DefaultLevelManagementController::SeedKey));
    const int seed = Store().GetInt(DefaultLevelManagementController::SeedKey, -1);
    // A drawn seed lies from 0 to 99. Negative values are left out because they stand for the
    // authored order.
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 100);
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(controller.LevelProgression(), 4);
    // Position 0 of the new order (all entries are enabled, so the filter keeps it).
    EXPECT_EQ(controller.LevelIndex(), 0);
    // The seed is logged before the step, and nothing else may be logged. The seed is random, so
    // its text is built from the stored value.
    EXPECT_THAT(
        LogMessages(),
        ElementsAre("[DefaultLevelManagementController] NOTE: levels are repeating. Generated seed for new random "
                    "order: " +
                        std::to_string(seed),
                    "[DefaultLevelManagementController] Increasing level from 2 -> 0, level progression from 3 -> 4."));
    Store().WaitForWrites();
    Platform::KeyValueStore file(Store().FilePath(), GetEngine().GetLog());
    EXPECT_EQ(file.GetInt(DefaultLevelManagementController::SeedKey, -1), seed) << "flushed";
}

TEST_F(DefaultLevelManagementControllerTest, AWrapWithoutShufflingOrOntoTheCurrentEntryDrawsNoSeed) {
    struct Case {
        std::vector<int> disabled;
        bool repeatRandomized;
        int expectedIndex;
    };
    // The first case wraps to 0 with shuffling off. In the second, shuffling is on but entries 0
    // and 1 are disabled, so the wrap passes over them and lands on 2, the index it came from.
    for (const Case& c : {Case{{}, false, 0}, Case{{0, 1}, true, 2}}) {
        SCOPED_TRACE(c.expectedIndex);
        auto& controller = OpenGame(Entries(3, c.disabled), c.repeatRandomized);
        int wraps = 0;
        GameContainer().Resolve<Platform::SignalBus>()->Subscribe<LM::LevelWrapSignal>([&] { ++wraps; });
        // Index and progression are set in each round, so the position saved by the round before
        // has no effect.
        controller.SetLevelIndex(2);
        controller.SetLevelProgression(3);
        controller.IncreaseLevel();
        EXPECT_EQ(controller.LevelIndex(), c.expectedIndex);
        EXPECT_EQ(controller.LevelProgression(), 4);
        EXPECT_FALSE(Store().HasKey(DefaultLevelManagementController::SeedKey));
        EXPECT_EQ(wraps, 0);
        // Closes this round's game before the next round opens one with other entries and
        // settings.
        GetEngine().UnloadScene(*GetEngine().FindScene("Game"));
    }
}

// The order a seed gives is part of the saved game: it must never change between versions.
TEST_F(DefaultLevelManagementControllerTest, ASeedGivesAFixedShuffledOrderAndOnlyANegativeSeedKeepsTheAuthoredOne) {
    auto& controller = OpenGame(Entries(6), true);
    controller.SetLevelProgression(1);
    // No seed is stored yet, so the authored order applies and the seventh name is the first entry
    // again.
    EXPECT_THAT(Names(controller.GetLevelWrapperEnumeratorFromCurrent(), 7),
                ElementsAre("Level01", "Level02", "Level03", "Level04", "Level05", "Level06", "Level01"));

    // 0 is a real seed and not a sign for "none". The index stays 0 throughout this test, so each
    // list of names starts at the first place of its order, and a new enumerator is fetched after
    // every change of the seed.
    Store().SetInt(DefaultLevelManagementController::SeedKey, 0);
    const auto seedZero = Names(controller.GetLevelWrapperEnumeratorFromCurrent(), 6);
    EXPECT_THAT(seedZero, ElementsAre("Level05", "Level06", "Level02", "Level03", "Level04", "Level01"));
    Store().SetInt(DefaultLevelManagementController::SeedKey, 42);
    EXPECT_THAT(Names(controller.GetLevelWrapperEnumeratorFromCurrent(), 6),
                ElementsAre("Level03", "Level01", "Level04", "Level06", "Level05", "Level02"));
    Store().SetInt(DefaultLevelManagementController::SeedKey, -1);
    EXPECT_EQ(Names(controller.GetLevelWrapperEnumeratorFromCurrent(), 1).front(), "Level01");
}

TEST_F(DefaultLevelManagementControllerTest, ClearResetsThePositionButKeepsTheSeed) {
    auto& controller = OpenGame(Entries(3), true);
    controller.SetLevelIndex(2);
    controller.SetLevelProgression(3);
    controller.IncreaseLevel();
    const int seed = Store().GetInt(DefaultLevelManagementController::SeedKey, -1);
    // Makes sure that a seed was drawn. Without this check a missing key would read as -1 both
    // here and at the end, and the last comparison would pass for nothing.
    ASSERT_GE(seed, 0);
    controller.Clear();
    EXPECT_EQ(controller.LevelIndex(), 0);
    EXPECT_EQ(controller.LevelProgression(), 1);
    EXPECT_EQ(StoredPosition(), std::make_pair(0, 1));
    EXPECT_EQ(Store().GetInt(DefaultLevelManagementController::SeedKey, -1), seed);
    EXPECT_TRUE(Logged("[LevelController] Cleared level to 0, level progression to 1."));
}

TEST_F(DefaultLevelManagementControllerTest, ARepeatingGeneratedLevelKeepsItsIndexAndAnEmptyListOnlyCountsUp) {
    auto& controller = OpenGame(Entries(2));
    auto generated = std::make_shared<LM::AbstractGeneratedLevel>();
    generated->SetName("Endless");
    LM::LevelWrapper endless(generated, "Generated");
    endless.SetRepeatInfinitely(true);
    auto settings = GameContainer().Resolve<LM::LevelManagementSettings>();
    // Changes the list that the running controller works with, so the new entry takes effect
    // without opening the game again.
    settings->OrderedLevels()[1] = endless;
    controller.IncreaseLevel();
    // The first increase goes from 0 to 1. The second finds the repeating entry, so the index
    // stays at 1 and just the progression rises, from 2 to 3.
    controller.IncreaseLevel();
    EXPECT_EQ(controller.LevelIndex(), 1);
    EXPECT_EQ(controller.LevelProgression(), 3);
    EXPECT_TRUE(Logged(
        "[DefaultLevelManagementController] Level 1 is set to repeat. Increasing level progression from 2 -> 3."));

    settings->OrderedLevels().clear();
    controller.IncreaseLevel();
    EXPECT_EQ(controller.LevelProgression(), 4);
    EXPECT_TRUE(Logged("[DefaultLevelManagementController] Increasing level progression from 3 -> 4."));
    // An empty list has no level to give, so reading the sequence throws while increasing still
    // works.
    EXPECT_THROW(controller.GetLevelWrapperEnumeratorFromCurrent().Next(), std::out_of_range);
}

TEST_F(DefaultLevelManagementControllerTest, TheLevelSequenceIsAQueryFromThePositionAtItsFirstRead) {
    auto& controller = OpenGame(Entries(4, {0}));
    controller.SetLevelIndex(2);
    controller.SetLevelProgression(3);
    auto sequence = controller.GetLevelWrapperEnumeratorFromCurrent();
    // Places 2 and 3 finish the first playthrough. After the wrap Level01 is disabled, so Level02
    // is given in its place and then once more for its own place.
    EXPECT_THAT(Names(std::move(sequence), 6),
                ElementsAre("Level03", "Level04", "Level02", "Level02", "Level03", "Level04"));
    // Reading six levels ahead must leave the controller where it was.
    EXPECT_EQ(controller.LevelIndex(), 2);
    EXPECT_EQ(controller.LevelProgression(), 3);
}

} // namespace
} // namespace LevelManagementTests
