/*
 * Runs the level management controller inside a real engine: game and level scenes are written as
 * JSON, the game scene is opened, and loads or unloads are started on the controller it yields.
 * Loading spans several frames, so a test starts an operation, checks what must already hold in
 * that same frame, then steps frames until the promise settles or the callback fires. Results are
 * read back from the promise, the controller's list of loaded levels, the engine's scenes, the log
 * and the key-value store. Files and stored values that differ from the defaults have to be
 * written before the game is opened.
 */
#include <gmock/gmock.h>

#include "LevelManagementFixture.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/DataFileError.h"

namespace LevelManagementTests {
namespace {

using Platform::Promise;
using Platform::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

class LevelLoadingTest : public LevelManagementFixture {
protected:
    // Gives null once no open scene carries the name, which is how the tests tell that an unload
    // has finished or that a failed load left nothing behind.
    Platform::Scene* SceneNamed(const std::string& name) { return GetEngine().FindScene(name); }
};

TEST_F(LevelLoadingTest, TheCurrentLevelIsLoadedWithItsIdentityBoundAndProgressReported) {
    auto& controller = OpenGame(Entries(3));
    controller.SetLevelIndex(1);
    controller.SetLevelProgression(5);
    // 32 steps of 1/64 second add up to exactly 0.5, so the time in the instance id prints as
    // "0.5" and can be compared as plain text.
    Step(32, kDt); // game time 0.5
    // Drops what opening the game logged, so that the exact match below sees only the message of
    // the load.
    ClearLog();

    std::vector<float> progress;
    // No frame is stepped between this call and the next check, so the single 0.0 has to come from
    // inside the call itself.
    auto load = controller.LoadCurrentLevel<TestLevel>([&](float p) { progress.push_back(p); });
    EXPECT_THAT(progress, ElementsAre(0.0f)) << "reported in the frame of the call";
    EXPECT_THAT(LogMessages(), ElementsAre("[DefaultLevelManagementController] Loading level Level02 (scene name = "
                                           "\"Level02\"). Assigned name in scene = \"Level02 0.5\"."));
    ASSERT_TRUE(Settles(load));
    ASSERT_TRUE(load.IsResolved()) << ErrorOf(load);

    Ref<TestLevel> level = ValueOf(load);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelInstanceId(), "Level02 0.5");
    EXPECT_EQ(level->LevelName(), "Level02");
    EXPECT_EQ(level->LevelIndex(), 1);
    EXPECT_EQ(level->LevelProgression(), 5);
    EXPECT_EQ(level->generatedLevel, nullptr);
    // The scene is still found under its plain name; the "assigned name" in the log message is the
    // level's instance id.
    EXPECT_EQ(&level->GetScene(), SceneNamed("Level02"));
    EXPECT_THAT(controller.LoadedLevels(), ElementsAre(level));
    EXPECT_EQ(&controller.FirstLoadedLevel(), level.Get());
    EXPECT_EQ(controller.GetLoadedLevel<TestLevel>(0), level);
    // The two failures stay distinct: a valid index with the wrong type throws bad_cast, while
    // index 1 in a list of one level throws out_of_range.
    EXPECT_THROW(controller.GetLoadedLevel<OtherLevel>(0), std::bad_cast);
    EXPECT_THROW(controller.GetLoadedLevel<TestLevel>(1), std::out_of_range);
    EXPECT_GT(progress.size(), 1u) << "and once per frame while the scene loads";
    // Completion is told by the promise and not by the callback, so a progress display must not
    // wait for 1.0.
    for (float p : progress) EXPECT_LT(p, 1.0f);
}

TEST_F(LevelLoadingTest, TheCallbackFormHandsTheLevelOverAndAGeneratedLevelIsBoundToo) {
    auto& controller = OpenGame(Entries(2));
    auto generated = std::make_shared<LM::AbstractGeneratedLevel>();
    generated->SetName("Endless");
    // The entry is swapped after the game has opened, so this works only while the controller
    // reads the shared settings at load time. The wrapper keeps the scene name "Level02", which is
    // in the build list, but takes its level name from the generated level.
    GameContainer().Resolve<LM::LevelManagementSettings>()->OrderedLevels()[1] = LM::LevelWrapper(generated, "Level02");

    LM::AbstractLevel* handed = nullptr;
    // This form returns no promise to wait on, so the frames are stepped until the callback has
    // stored the level.
    controller.LoadLevel(
        1, [&](LM::AbstractLevel& level) { handed = &level; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return handed != nullptr; }));
    auto* level = dynamic_cast<TestLevel*>(handed);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelName(), "Endless");
    EXPECT_EQ(level->generatedLevel, generated);
    // Only the prefix is compared, because the rest of the id depends on the game time of the
    // load.
    EXPECT_THAT(level->LevelInstanceId(), testing::StartsWith("Endless "));
}

TEST_F(LevelLoadingTest, UnloadingRemovesTheLevelAtOnceAndResolvesWhenItsSceneIsGone) {
    auto& controller = OpenGame(Entries(2));
    auto first = controller.LoadLevel(0);
    ASSERT_TRUE(Settles(first));
    auto second = controller.LoadLevel(1);
    ASSERT_TRUE(Settles(second));
    ASSERT_EQ(controller.LoadedLevels().size(), 2u);
    // Copied now because the reference in the promise is empty once the scene is gone, and the log
    // check still needs the id.
    const std::string id = ValueOf(first)->LevelInstanceId();

    ClearLog();
    auto unloaded = controller.UnloadLevel(ValueOf(first));
    EXPECT_THAT(controller.LoadedLevels(), ElementsAre(ValueOf(second))) << "removed before the scene is gone";
    // The list has already shrunk while the promise is still pending: code that runs between the
    // two sees the level as gone although its scene may still exist.
    EXPECT_TRUE(unloaded.IsPending());
    EXPECT_THAT(LogMessages(), ElementsAre("[DefaultLevelManagementController] Unloading level " + id));
    ASSERT_TRUE(Settles(unloaded));
    EXPECT_TRUE(unloaded.IsResolved());
    EXPECT_EQ(SceneNamed("Level01"), nullptr);
    // The promise stays resolved, but the reference it holds turns false when the level is
    // destroyed, so a kept promise does not keep its level alive.
    EXPECT_FALSE(ValueOf(first));

    auto all = controller.UnloadAllLevels();
    ASSERT_TRUE(Settles(all));
    EXPECT_TRUE(all.IsResolved());
    EXPECT_TRUE(controller.LoadedLevels().empty());
    EXPECT_EQ(SceneNamed("Level02"), nullptr);
    EXPECT_TRUE(controller.UnloadAllLevels().IsResolved()) << "nothing loaded: at once";
    EXPECT_THROW(controller.FirstLoadedLevel(), std::out_of_range);
}

TEST_F(LevelLoadingTest, LoadsRunningAtOnceEachFindTheirOwnLevel) {
    auto& controller = OpenGame(Entries(2));
    auto a = controller.LoadLevel(0);
    auto b = controller.LoadLevel(1);
    auto again = controller.LoadLevel(0); // the same level in the same frame
    // Waits for the three loads together, since they may settle in different frames and in any
    // order.
    ASSERT_TRUE(StepUntil([&] { return !a.IsPending() && !b.IsPending() && !again.IsPending(); }));
    ASSERT_TRUE(a.IsResolved()) << ErrorOf(a);
    ASSERT_TRUE(b.IsResolved()) << ErrorOf(b);
    ASSERT_TRUE(again.IsResolved()) << ErrorOf(again);
    EXPECT_EQ(ValueOf(a)->LevelName(), "Level01");
    EXPECT_EQ(ValueOf(b)->LevelName(), "Level02");
    EXPECT_EQ(ValueOf(again)->LevelName(), "Level01");
    EXPECT_NE(ValueOf(a), ValueOf(again));
    EXPECT_NE(ValueOf(a)->LevelInstanceId(), ValueOf(again)->LevelInstanceId());
    // Both ids are built from the same name and the same game time, so they would be equal without
    // the suffix. A load finds its level by instance id, and " (2)" is what keeps the two apart.
    EXPECT_EQ(ValueOf(again)->LevelInstanceId(), ValueOf(a)->LevelInstanceId() + " (2)");
    EXPECT_EQ(controller.LoadedLevels().size(), 3u);
}

TEST_F(LevelLoadingTest, AStoredIndexBeyondTheListIsReportedResetAndTheFirstLevelLoaded) {
    // Stored before the game opens, so the controller starts from a saved position. With three
    // entries the valid indexes are 0 to 2, and 50 lies outside them.
    Store().SetInt("Level Index", 50);
    Store().SetInt("Level Progression", 7);
    auto& controller = OpenGame(Entries(3));
    auto load = controller.LoadCurrentLevel();
    // Logged compares whole messages, so the count and the line break inside the text are part of
    // what is expected.
    EXPECT_TRUE(
        Logged("[DefaultLevelManagementController] Loading level with index 50 is out of bounds of the ordered "
               "levels list (count = 3).\r\nResetting LevelIndex and saving."));
    ASSERT_TRUE(Settles(load));
    ASSERT_TRUE(load.IsResolved()) << ErrorOf(load);
    EXPECT_EQ(ValueOf(load)->LevelName(), "Level01");
    EXPECT_EQ(controller.LevelIndex(), 0);
    // The fallback of -1 tells a missing key from a stored 0: the reset must have been written,
    // not just made in memory.
    EXPECT_EQ(Store().GetInt("Level Index", -1), 0);
    EXPECT_EQ(controller.LevelProgression(), 7) << "the progression was readable and is kept";
    EXPECT_EQ(Store().GetInt("Level Progression", -1), 7);
}

TEST_F(LevelLoadingTest, AnEmptyListFailsTheLoadBeforeItStarts) {
    auto& controller = OpenGame({});
    const std::string expected =
        "[DefaultLevelManagementController] The ordered levels list is empty! Could not load level with index 0.";
    // The callback form has no promise to carry the failure, so it throws to the caller; the
    // promise form below reports the same error as a rejection.
    EXPECT_THROW(controller.LoadCurrentLevel([](LM::AbstractLevel&) {}, nullptr), std::out_of_range);
    auto load = controller.LoadCurrentLevel();
    // No frame has been stepped, so the promise must come back already rejected.
    ASSERT_TRUE(load.IsRejected());
    EXPECT_THAT(ErrorOf(load), HasSubstr(expected));
    ASSERT_FALSE(LogEntries().empty());
    EXPECT_EQ(LogEntries().back().level, Platform::LogLevel::Error);
    EXPECT_THAT(LogEntries().back().message, HasSubstr(expected));
    // The index is checked before a scene is requested, so no scene operation is left queued.
    EXPECT_EQ(Platform::SceneManager::Of(GetEngine()).PendingOperations(), 0);
}

// Bad level scenes fail their load with the reason, add nothing, and leave the saved position alone.
TEST_F(LevelLoadingTest, ABrokenLevelSceneRejectsTheLoadAndKeepsThePosition) {
    struct Case {
        std::string scene;
        std::string reason;
    };
    // The cases fail at successive stages: the text breaks off and cannot be parsed, then a
    // well-formed scene names an unregistered component type, and last a scene loads properly but
    // its only component is the context, so the search by instance id counts 0 levels.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "Level", "components": [)", "Scenes/Levels/Level01.json"},
        {R"({"objects": [{"name": "Level", "components": [{"type": "Mystery"}]}]})",
         "unknown component type 'Mystery'"},
        {R"({"objects": [{"name": "Level", "components": [
            {"type": "Context", "fields": {"kind": "Scene", "installers": [{"type": "TestLevelInstaller"}]}}]}]})",
         "holds 0 levels with the instance id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Written before OpenGame, which creates a level scene only where no file exists yet and
        // so leaves the broken one in place.
        WriteDataFile("Scenes/Levels/Level01.json", c.scene);
        auto& controller = OpenGame(Entries(2));
        controller.SetLevelProgression(4);
        ClearLog();
        bool called = false;
        // The same broken level is loaded through both forms; this one has no promise, so its
        // failure shows only in `called` staying false.
        controller.LoadLevel(
            0, [&](LM::AbstractLevel&) { called = true; }, nullptr);
        auto load = controller.LoadCurrentLevel();
        ASSERT_TRUE(Settles(load));
        ASSERT_TRUE(load.IsRejected());
        EXPECT_THAT(ErrorOf(load), HasSubstr(c.reason));
        // The wait above followed only the promise form, so two more frames give the callback form
        // time to make a wrong call.
        Step(2, kDt);
        EXPECT_FALSE(called);
        EXPECT_TRUE(controller.LoadedLevels().empty());
        EXPECT_EQ(SceneNamed("Level01"), nullptr) << "nothing of it is left";
        bool reported = false;
        for (const auto& entry : LogEntries()) reported |= entry.level == Platform::LogLevel::Error;
        EXPECT_TRUE(reported);
        EXPECT_EQ(controller.LevelIndex(), 0);
        EXPECT_EQ(controller.LevelProgression(), 4);
        EXPECT_EQ(Store().GetInt("Level Progression", -1), 4);
        // The engine lives on through the loop, so this case's game scene is closed before the
        // next one opens another under the same name.
        GetEngine().UnloadScene(*SceneNamed("Game"));
    }
}

TEST_F(LevelLoadingTest, ALevelOfAnotherTypeRejectsThePromiseButStaysLoaded) {
    // Must come before OpenGame, which would otherwise write a scene with a TestLevel at this
    // path.
    WriteDataFile("Scenes/Levels/Level01.json", LevelScene("OtherLevel"));
    auto& controller = OpenGame(Entries(1));
    auto load = controller.LoadCurrentLevel<TestLevel>();
    ASSERT_TRUE(Settles(load));
    ASSERT_TRUE(load.IsRejected());
    EXPECT_THAT(ErrorOf(load), HasSubstr("is a OtherLevel, not a TestLevel"));
    // The type is compared only after the scene has loaded and its level was added to the list.
    // The rejection therefore undoes nothing, and a caller that no longer wants the level has to
    // unload it.
    ASSERT_EQ(controller.LoadedLevels().size(), 1u);
    EXPECT_TRUE(controller.GetLoadedLevel<OtherLevel>(0));
}

TEST_F(LevelLoadingTest, BadSettingsDataNamesTheFileAndField) {
    WriteDataFile("Scenes/Levels/Level01.json", LevelScene());
    WriteDataFile("Scenes/Game.json", GameScene(R"({"orderedLevels": [{"sceneName": "Level01",
        "scenePath": "Scenes/Levels/Level01.json", "isConstructed": true, "levelIndex": "first"}]})"));
    // OpenGame would overwrite the game scene with valid settings, so the files and the build list
    // are set up by hand here.
    Platform::SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Game.json", "Scenes/Levels/Level01.json"});
    try {
        OpenGameScene();
        FAIL() << "bad settings were read";
    } catch (const Platform::DataFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Scenes/Game.json"));
        // The path leads from the installer's field through the list entry to the value: entry 0
        // holds the text "first" where a number is expected.
        EXPECT_THAT(e.what(), HasSubstr("levelManagementSettings.orderedLevels[0].levelIndex"));
    }
}

} // namespace
} // namespace LevelManagementTests
