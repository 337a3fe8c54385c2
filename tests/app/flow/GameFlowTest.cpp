/*
 * Plays the whole game through its public screens and checks the order in which levels, screens
 * and the stored position change. GameFlowTest covers the normal paths of opening, winning, losing
 * and restarting, and DebugOptionsTest reaches the same transitions through the debug registry.
 * Both lean on the fixture to step frames until a condition holds. Where a level or game must be
 * replaced, the test holds a Ref to the old one and waits until it turns false, so that a later
 * check cannot read the old object by mistake.
 */
#include <gtest/gtest.h>

#include "GameSessionFixture.h"
#include "_Game/Scripts/Game/DebugOptions.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Screens/GameplayScreenController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/DefaultLevelManagementController.h"
#include "platform/core/Ref.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/services/DebugOptionsRegistry.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace AppTests {
namespace {

class GameFlowTest : public GameSessionFixture {};

TEST_F(GameFlowTest, TheGameOpensOnTheMainScreenOfTheFirstLevel) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    EXPECT_EQ(MainScreen().LevelText()->GetText(), "level 1");
    ASSERT_NE(Level(), nullptr);
    EXPECT_FALSE(Level()->IsActivated()) << "the level waits for Play";
    EXPECT_FALSE(GameplayScreen().IsShowing());
}

TEST_F(GameFlowTest, AWinAdvancesTheLevelBeforeTheWinSequenceAndTheMainScreenThenReadsLevel2) {
    PlayFromMainScreen();
    EXPECT_EQ(GameplayScreen().LevelText()->GetText(), "level 1");
    const Platform::Ref<Tossmark::LevelController> first(Level());
    // Steps are raised directly, without any throws, and no frame passes before the next check:
    // the level must stop being active within this call.
    CompleteSteps(Human());
    EXPECT_FALSE(first->IsActivated());
    // The gameplay screen hides, then the position advances while the finished level still plays
    // its win sequence.
    ASSERT_TRUE(StepUntil([this] { return Levels().LevelProgression() == 2; }, 2.0f));
    // The progression already reads 2 while Level() still gives the finished object; the stored
    // position and the loaded level are out of step on purpose here.
    EXPECT_EQ(Level(), first.Get()) << "the win sequence plays on the finished level";
    // The index counts from 0 and the progression from 1, so the second level is index 1 and
    // progression 2.
    EXPECT_EQ(Levels().LevelIndex(), 1);
    ASSERT_TRUE(StepUntil([this, &first] { return !first && MainScreenReady(); }, 20.0f));
    EXPECT_EQ(MainScreen().LevelText()->GetText(), "level 2");
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->LevelProgression(), 2);
    EXPECT_FALSE(Level()->IsActivated());
}

TEST_F(GameFlowTest, ALossReplaysTheSameLevelWithoutTheMainScreen) {
    PlayFromMainScreen();
    const Platform::Ref<Tossmark::LevelController> first(Level());
    // Copied now, because the level object will be gone when the name is compared.
    const std::string levelName = first->LevelName();
    CompleteSteps(FirstComputer());
    bool mainScreenSeen = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The condition is evaluated before every frame, so it also serves as a recorder: a
            // main screen that was active for a single frame is remembered.
            mainScreenSeen = mainScreenSeen || MainScreen().Owner().ActiveInHierarchy();
            return !first && Playing();
        },
        20.0f));
    EXPECT_FALSE(mainScreenSeen);
    EXPECT_EQ(Levels().LevelIndex(), 0);
    EXPECT_EQ(Level()->LevelName(), levelName);
    EXPECT_EQ(Level()->LevelProgression(), 1);
    EXPECT_EQ(Human().CurrentStep(), 0) << "a new level object, played from the start";
}

TEST_F(GameFlowTest, PlayTappedOutsideTheButtonStartsNothing) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    // On the fixture's screen of 1080 by 1920 this point is centred across and, with y counted
    // from the bottom, well up in the upper half.
    Session().Touches()->Tap(0, {540.0f, 1500.0f});
    // Frames have to pass before the checks, or a level that starts late would go unnoticed.
    Step(60);
    EXPECT_FALSE(Level()->IsActivated());
    EXPECT_TRUE(MainScreen().IsShowing());
}

TEST_F(GameFlowTest, F2RestartsTheWholeGameFromAnyState) {
    PlayFromMainScreen();
    const Platform::Ref<Tossmark::GameController> oldGame(&Game());
    const Platform::Ref<Tossmark::LevelController> oldLevel(Level());
    Session().Touches()->TapKey(Platform::Key::F2);
    // Both old objects must go first, so that what follows is about the new game.
    ASSERT_TRUE(StepUntil([&] { return !oldGame && !oldLevel; }, 2.0f));
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    EXPECT_NE(&Game(), oldGame.Get());
    EXPECT_FALSE(Level()->IsActivated());
    // The restarted game plays on as the first did.
    TapPlay();
    ASSERT_TRUE(StepUntil([this] { return Playing(); }));
}

class DebugOptionsTest : public GameSessionFixture {
protected:
    Platform::DebugOptionsRegistry& Registry() { return Platform::DebugOptionsRegistry::Of(GetEngine()); }
};

TEST_F(DebugOptionsTest, FinishingTheLevelFromThePanelRunsTheClosingChainEvenBeforePlay) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    const Platform::Ref<Tossmark::LevelController> first(Level());
    // Play was not tapped, so the level is finished without having been activated.
    Registry().Run("FinishLevelSuccess");
    ASSERT_TRUE(StepUntil([&] { return !first && MainScreenReady(); }, 20.0f));
    EXPECT_EQ(Levels().LevelIndex(), 1);
    EXPECT_EQ(MainScreen().LevelText()->GetText(), "level 2");

    const Platform::Ref<Tossmark::LevelController> second(Level());
    Registry().Run("FinishLevelFail");
    // A failed level starts over without the main screen, so the wait is for play, and the index
    // stays at 1.
    ASSERT_TRUE(StepUntil([&] { return !second && Playing(); }, 20.0f));
    EXPECT_EQ(Levels().LevelIndex(), 1);
}

TEST_F(DebugOptionsTest, FinishingAFinishedLevelAgainFromThePanelAdvancesOnlyOnce) {
    for (const bool humanFirst : {true, false}) {
        SCOPED_TRACE(humanFirst ? "after the human won" : "twice in a row");
        // Restart keeps the user folder, so the second pass may begin at a later level. That is
        // why the index is read below and not taken to be 0.
        Restart();
        PlayFromMainScreen();
        const int index = Levels().LevelIndex();
        const Platform::Ref<Tossmark::LevelController> first(Level());
        if (humanFirst) {
            CompleteSteps(Human());
        } else {
            Registry().Run("FinishLevelSuccess");
        }
        // Comes with no frame in between, while the first finish is still being worked through.
        Registry().Run("FinishLevelSuccess");
        ASSERT_TRUE(StepUntil([&] { return !first && MainScreenReady(); }, 20.0f));
        // Extra frames give a second advance the time to show itself before the index is compared.
        Step(30);
        EXPECT_EQ(Levels().LevelIndex(), index + 1) << "no level skipped";
        EXPECT_TRUE(MainScreenReady());
        ASSERT_NE(Level(), nullptr);
        EXPECT_FALSE(Level()->IsActivated()) << "the main screen is not over a running level";
    }
}

TEST_F(DebugOptionsTest, FinishActionsWithNoLevelLoadedChangeNothing) {
    // The game scene is open but its level is still loading.
    auto& levels = Levels();
    // Checked before any frame is stepped; once a level is loaded, the test would no longer cover
    // this case.
    ASSERT_TRUE(levels.LoadedLevels().empty());
    Registry().Run("FinishLevelSuccess");
    Registry().Run("FinishLevelFail");
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    EXPECT_EQ(Levels().LevelIndex(), 0);
    EXPECT_FALSE(Level()->IsActivated());
}

TEST_F(DebugOptionsTest, LevelPositionOptionsReadAndWriteTheControllerAndNotify) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    std::vector<std::string> changed;
    Registry().Changed().Subscribe([&](const std::string& name) { changed.push_back(name); });
    Registry().SetInteger("LevelIndex", 3);
    // 0 is below the allowed range, and the value read back shows that it was raised to 1.
    Registry().SetInteger("LevelProgression", 0);
    EXPECT_EQ(Levels().LevelIndex(), 3);
    EXPECT_EQ(Registry().GetInteger("LevelProgression"), 1) << "stored as at least 1";
    Registry().Run("ClearLevelData");
    EXPECT_EQ(Registry().GetInteger("LevelIndex"), 0);
    // The first two names come from the two sets, the last two from ClearLevelData, which resets
    // both values and reports both.
    EXPECT_EQ(changed, (std::vector<std::string>{"LevelIndex", "LevelProgression", "LevelIndex", "LevelProgression"}));
}

TEST_F(DebugOptionsTest, ClearAllDataEmptiesTheStoreAndResetsThePosition) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    auto& store = Platform::KeyValueStore::Of(GetEngine());
    Levels().SetLevelIndex(4);
    store.SetString("unrelated", "x");
    bool cleared = false;
    Tossmark::DebugOptions::Of(GetEngine()).Clear().Subscribe([&] { cleared = true; });
    Registry().Run("ClearAllData");
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(store.HasKey("unrelated"));
    EXPECT_EQ(Levels().LevelIndex(), 0);
    // The default of -1 tells a stored 0 from a missing key: the position has to be written again
    // after the store was emptied.
    EXPECT_EQ(store.GetInt("Level Index", -1), 0);
}

TEST_F(DebugOptionsTest, ThrowSpeedWritesTheGameSettings) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    // 0.5 is exact in binary, so it passes through the float setting and back without loss, and
    // the double can be compared strictly.
    Registry().SetDecimal("PlayerThrowSpeed", 0.5);
    EXPECT_FLOAT_EQ(Game().GetSettings()->playerThrowSpeed, 0.5f);
    EXPECT_DOUBLE_EQ(Registry().GetDecimal("PlayerThrowSpeed"), 0.5);
}

TEST_F(DebugOptionsTest, TheClearHandlerOfARestartedGameSceneIsTheOnlyOne) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    Session().Touches()->TapKey(Platform::Key::F2);
    // The old main screen is still ready right after the key, and StepUntil tests its condition
    // before stepping. Without these frames the next wait would end at once, on the old game.
    Step(3);
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    Levels().SetLevelIndex(2);
    // A handler left behind by the closed scene would make this 2.
    EXPECT_EQ(Tossmark::DebugOptions::Of(GetEngine()).Clear().SubscriberCount(), 1);
    Registry().Run("ClearAllData");
    EXPECT_EQ(Levels().LevelIndex(), 0);
}

} // namespace
} // namespace AppTests
