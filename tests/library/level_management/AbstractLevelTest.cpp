/*
 * Drives a level through loading, start, reset and finish, and checks the order in which its
 * activation, analytics events and signals come. The fixture writes a scene file, opens a game
 * around it, loads the level through the controller and returns the loaded component. Record then
 * subscribes to two buses, the level's own and the game's, and stamps each signal with the number
 * of analytics events received so far. Those stamps let one list of strings prove the order across
 * signals and analytics. Two small level types control when the finishing promise resolves: after
 * game time, or by hand.
 */
#include <gmock/gmock.h>

#include "LevelManagementFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/promise/Promises.h"
#include "platform/services/AnalyticsSink.h"

namespace LevelManagementTests {
namespace {

using Platform::ProgressionStatus;
using Platform::Ref;
using testing::ElementsAre;

// A level whose finishing work takes two seconds of game time.
class SlowLevel : public LM::AbstractLevel {
protected:
    Platform::Promise<void> OnFinishLevel(bool success) override {
        // Still pending when it is returned. The routine gets a copy of the same promise, so
        // resolving that copy two seconds later also resolves the one the caller holds.
        Platform::Promise<void> done;
        StartRoutine(Finish(done, success));
        return done;
    }

private:
    // The promise is taken by value so that it is kept in the coroutine's frame. A reference would
    // point at the local variable of OnFinishLevel, which is gone by the time the wait ends.
    Platform::Routine Finish(Platform::Promise<void> done, bool /*success*/) {
        co_await Platform::WaitSeconds{2.0};
        done.Resolve();
    }
};

// A level whose finishing work ends when someone else resolves it.
class HeldLevel : public LM::AbstractLevel {
public:
    // Public so that a test can take a copy and resolve it at a moment of its choice, even after
    // the level itself is destroyed.
    Platform::Promise<void> finishing;

protected:
    Platform::Promise<void> OnFinishLevel(bool /*success*/) override { return finishing; }
};

class AbstractLevelTest : public LevelManagementFixture {
protected:
    AbstractLevelTest() {
        // The names are what a scene's component "type" refers to, so both types must be
        // registered before a scene that uses them is loaded.
        Platform::ComponentRegistry::Of(GetEngine()).Register<SlowLevel>("SlowLevel");
        Platform::ComponentRegistry::Of(GetEngine()).Register<HeldLevel>("HeldLevel");
    }

    // Opens the game with one level, Level05, of the given type and scene, and loads it.
    LM::AbstractLevel& LoadLevel05(const std::string& scene, int progression = 7) {
        // The scene file has to exist before the load, and the progression is set before it too,
        // so that the level is loaded at the wanted progression.
        WriteDataFile("Scenes/Levels/Level05.json", scene);
        auto& controller = OpenGame({{"Level05"}});
        controller.SetLevelProgression(progression);
        auto load = controller.LoadCurrentLevel();
        EXPECT_TRUE(Settles(load));
        Ref<LM::AbstractLevel> level = ValueOf(load);
        // A throw, because the ASSERT macros of GoogleTest need a function that returns void. It
        // ends the test with the load's error instead of dereferencing an empty reference.
        if (!level) throw std::runtime_error("Level05 did not load: " + ErrorOf(load));
        return *level;
    }

    // Records the level signals of the level's own bus (where declared) and the game's, with how
    // many analytics events had been received when each came.
    void Record(LM::AbstractLevel& level) {
        auto levelBus = level.Owner().GetComponent<Platform::Context>()->Container()->Resolve<Platform::SignalBus>();
        // One declared signal stands for all three here: a scene either declares the level signals
        // and gets all the subscriptions, or gets none of them.
        if (levelBus->IsDeclared<LM::LevelStartSignal>()) SubscribeLevelSignals(*levelBus);
        // The finished signal is taken from the game's bus, so it is recorded whatever the level's
        // own context declares.
        GameContainer().Resolve<Platform::SignalBus>()->Subscribe<LM::LevelFinishedSignal>(
            [this](const LM::LevelFinishedSignal& s) {
                finished_.push_back(s.Level());
                Note(s.Success() ? "won" : "lost");
            });
    }
    void SubscribeLevelSignals(Platform::SignalBus& levelBus) {
        levelBus.Subscribe<LM::LevelActivatedSignal>(
            [this](const LM::LevelActivatedSignal& s) { Note(s.IsActivated() ? "activated" : "deactivated"); });
        levelBus.Subscribe<LM::LevelStartSignal>([this] { Note("start"); });
        levelBus.Subscribe<LM::LevelResetSignal>([this] { Note("reset"); });
    }
    void Note(const std::string& what) {
        // The count tells which came first. "start after 1" means that the start event had already
        // reached analytics when the signal fired; "start after 0" would mean the reverse order.
        record_.push_back(what + " after " + std::to_string(Platform::AnalyticsSink::Of(GetEngine()).Events().size()));
    }
    const std::deque<Platform::AnalyticsEvent>& Analytics() {
        return Platform::AnalyticsSink::Of(GetEngine()).Events();
    }

    // Signals in the order of arrival, each in the form "<what> after <events>".
    std::vector<std::string> record_;
    // The level carried by each finished signal, to check that the signal names the right one.
    std::vector<Ref<LM::AbstractLevel>> finished_;
};

TEST_F(AbstractLevelTest, StartingActivatesReportsAndAnnouncesInThatOrder) {
    LM::AbstractLevel& level = LoadLevel05(LevelScene());
    Record(level);
    EXPECT_FALSE(level.IsActivated());
    level.StartLevel();
    EXPECT_TRUE(level.IsActivated());
    // Activation comes before the report and the start signal after it, hence the counts 0 and 1.
    EXPECT_THAT(record_, ElementsAre("activated after 0", "start after 1"));
    ASSERT_EQ(Analytics().size(), 1u);
    EXPECT_EQ(Analytics()[0].status, ProgressionStatus::Start);
    // The second part holds the progression padded to three digits, so the default 7 gives 007.
    EXPECT_THAT(Analytics()[0].levels, ElementsAre(Platform::Application::Version(), "i_007_Level05"));

    level.ResetToDefault();
    // Still 1: a reset announces itself but sends no analytics event.
    EXPECT_EQ(record_.back(), "reset after 1");
}

TEST_F(AbstractLevelTest, FinishingDeactivatesAtOnceAndReportsAndAnnouncesWhenTheFinishingWorkIsDone) {
    LM::AbstractLevel& level = LoadLevel05(LevelScene("SlowLevel"));
    Record(level);
    level.StartLevel();
    // Clears the signals of the start but not the analytics. The start event still counts, which
    // is why the next entry reads "after 1".
    record_.clear();
    level.FinishLevel(true);
    EXPECT_FALSE(level.IsActivated());
    EXPECT_THAT(record_, ElementsAre("deactivated after 1"));
    // 1.9 seconds stay just short of the two that SlowLevel needs, and the further 0.2 bring the
    // total to 2.1. The margin of 0.1 on each side absorbs rounding of the frame steps.
    StepSeconds(1.9f, kDt);
    EXPECT_EQ(record_.size(), 1u) << "still finishing";
    StepSeconds(0.2f, kDt);
    EXPECT_THAT(record_, ElementsAre("deactivated after 1", "won after 2")) << "reported, then announced";
    EXPECT_EQ(Analytics().back().status, ProgressionStatus::Complete);
    // Exactly one signal was sent, and it carries this level.
    EXPECT_THAT(finished_, ElementsAre(Ref<LM::AbstractLevel>(level)));
}

TEST_F(AbstractLevelTest, ALostLevelReportsFailAndSignalsWorkWhereNoneAreDeclared) {
    // A level context without the level signals: firing them is tolerated.
    LM::AbstractLevel& level = LoadLevel05(R"({"objects": [{"name": "Level", "components": [
        {"type": "Context", "fields": {"kind": "Scene"}}, {"type": "TestLevel"}]}]})");
    Record(level);
    EXPECT_NO_THROW(level.StartLevel());
    EXPECT_NO_THROW(level.ResetToDefault());
    level.FinishLevel(false);
    // Two events, the start and the fail, precede the signal. No frame is stepped in between, so
    // TestLevel must finish without waiting for game time.
    EXPECT_THAT(record_, ElementsAre("lost after 2")) << "the game's own signal still arrives";
    EXPECT_EQ(Analytics().back().status, ProgressionStatus::Fail);
}

TEST_F(AbstractLevelTest, ALevelDestroyedWhileFinishingReportsTheFailureAsUnhandled) {
    auto& level = dynamic_cast<HeldLevel&>(LoadLevel05(LevelScene("HeldLevel")));
    // Copied before the level is destroyed, since the member goes with it. The copy shares the
    // pending state and can still be resolved.
    const Platform::Promise<void> finishing = level.finishing;
    std::vector<std::string> unhandled;
    // The handler writes to a local vector by reference, so it is unsubscribed below before that
    // vector goes out of scope.
    auto token = Platform::Promises::UnhandledException().Subscribe(
        [&](const Platform::PromiseSender&, std::exception_ptr error) {
            unhandled.push_back(Platform::Promises::ExceptionMessage(error));
        });
    // The level is finished without being started, so no start event is sent and the empty
    // analytics at the end prove that no completion was reported either.
    level.FinishLevel(true);
    GetEngine().DestroyImmediate(level.Owner());
    // Resolving after the destruction is the point: the rest of the finishing runs now, finds its
    // level gone and fails with nobody to catch the error.
    finishing.Resolve();
    Platform::Promises::UnhandledException().Unsubscribe(token);
    EXPECT_THAT(unhandled, ElementsAre("A level was destroyed before it finished"));
    EXPECT_TRUE(Analytics().empty());
}

TEST_F(AbstractLevelTest, TheFormattedNamePadsTheProgressionAndTheRuntimeRootIsMadeOnDemand) {
    LM::AbstractLevel& level = LoadLevel05(LevelScene(), 1234);
    // The padding is a minimum width: 1234 has four digits and is written in full.
    EXPECT_EQ(level.LevelNameAndProgressionFormatted(), "i_1234_Level05");
    EXPECT_THROW(level.CameraPosition(), std::logic_error);

    Platform::Transform& root = level.RuntimeGeneratedRootTransform();
    // Addresses are compared, so the second call must return the same transform and not merely an
    // equal one.
    EXPECT_EQ(&level.RuntimeGeneratedRootTransform(), &root);
    EXPECT_EQ(root.Owner().Name(), "Runtime Generated");
    EXPECT_EQ(root.Owner().Parent(), &level.RootTransform().Owner());
    EXPECT_EQ(root.LocalPosition(), Platform::Vector3(0, 0, 0));
    // The reference root dangles from here on, which is why the next call is stored under a new
    // name.
    GetEngine().DestroyImmediate(root.Owner());
    Platform::Transform& again = level.RuntimeGeneratedRootTransform();
    EXPECT_EQ(again.Owner().Name(), "Runtime Generated");
    // One child shows that the destroyed root is gone and that just one new root was made.
    EXPECT_EQ(level.RootTransform().Owner().Children().size(), 1u);
}

TEST_F(AbstractLevelTest, ARuntimeRootAuthoredInTheSceneIsTakenInsteadOfANewOne) {
    LM::AbstractLevel& level = LoadLevel05(R"({"objects": [{"name": "Level", "components": [
        {"type": "Context", "fields": {"kind": "Scene"}}, {"type": "TestLevel"}],
        "children": [{"name": "Table"}, {"name": "Runtime Generated", "position": [0, 0, 0]}]}]})");
    Platform::SceneObject* authored = level.RootTransform().Owner().Find("Runtime Generated");
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(&level.RuntimeGeneratedRootTransform(), &authored->GetTransform());
    // Table and the authored root make two; a third child would mean that a new root was made
    // beside the authored one.
    EXPECT_EQ(level.RootTransform().Owner().Children().size(), 2u);

    // The pointer authored must not be used after this. The count falls to one and the next call
    // brings it back to two.
    GetEngine().DestroyImmediate(*authored);
    EXPECT_EQ(level.RuntimeGeneratedRootTransform().Owner().Name(), "Runtime Generated") << "made anew once it is gone";
    EXPECT_EQ(level.RootTransform().Owner().Children().size(), 2u);
}

} // namespace
} // namespace LevelManagementTests
