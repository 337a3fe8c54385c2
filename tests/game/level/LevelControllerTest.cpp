/*
 * Brings running levels to their end in different ways and checks who is named the winner and how
 * the closing sequences run. A level ends here either when a player's steps are counted up to the
 * settings' limit or through FinishLevel, and the rig's list of finishes records the result. The
 * tests then start the win or lose animation themselves; during it the players enter a finish
 * state that tells whether they have won. Other tests cover gravity following the table and a
 * level that cannot start.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "LevelWorld.h"
#include "_Game/Scripts/Players/PlayerFinishState.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/state_machine/StateMachineController.h"
#include "library/views/ParticleSystemView.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/promise/Promise.h"
#include "platform/render/ParticleSystem.h"

namespace LevelTests {
namespace {

using testing::HasSubstr;
using Tossmark::AbstractPlayerController;

class LevelControllerTest : public LevelWorld {
protected:
    static constexpr int kThreePlayers = 2; // Level03: the human and two computers

    Tossmark::LevelController& Started(int index = kThreePlayers) {
        Tossmark::LevelController& level = Rig().Load(index);
        level.StartLevel();
        Rig().Step(1);
        return level;
    }
    // The player's last walks back, as its step-back states would count them.
    void CompleteSteps(AbstractPlayerController& player) {
        // Counts on from where the player stands: with levelSteps at 5 and a player at 2, three
        // calls are made. A player already at the limit gets none.
        for (int i = player.CurrentStep(); i < Rig().GameSettings().levelSteps; ++i) player.IncrementStep();
    }
    // Null while the player is in some other state, which the tests use to tell that it has not
    // been set finished yet.
    static std::shared_ptr<Tossmark::PlayerFinishState> FinishStateOf(const AbstractPlayerController& player) {
        return std::dynamic_pointer_cast<Tossmark::PlayerFinishState>(player.StateMachine().CurrentState());
    }
    Platform::Vector3 Gravity() { return Platform::PhysicsWorld::Of(GetEngine()).Gravity(); }
    // Allows a small difference per axis, because gravity is worked out from a rotated direction.
    static void ExpectNear(const Platform::Vector3& actual, const Platform::Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(LevelControllerTest, TheFirstPlayerToFinishDecidesTheLevelWonForTheHumanAndLostForAComputer) {
    for (const bool humanFinishes : {true, false}) {
        SCOPED_TRACE(humanFinishes ? "the human finishes" : "a computer finishes");
        Tossmark::LevelController& level = Started();
        ASSERT_EQ(level.Players().size(), 3u);
        EXPECT_EQ(level.Players()[0].Get(), &Rig().Human()) << "in hierarchy order";
        for (const auto& player : level.Players()) EXPECT_TRUE(player->HasControl());
        const std::size_t before = Rig().Finishes().size();

        // The second computer, so the test cannot pass by the level simply naming the first one.
        AbstractPlayerController& finisher = humanFinishes ? Rig().Human() : *Rig().Computers()[1];
        CompleteSteps(finisher);
        // No frame is stepped in between: the finish is reported within the last IncrementStep.
        ASSERT_EQ(Rig().Finishes().size(), before + 1);
        EXPECT_EQ(Rig().Finishes().back().level.Get(), &level);
        EXPECT_EQ(Rig().Finishes().back().success, humanFinishes);
        EXPECT_EQ(level.FinishingPlayer().Get(), &finisher);
        EXPECT_FALSE(level.IsActivated());
        // The end takes control from the losers as well as from the player who finished.
        for (const auto& player : level.Players()) EXPECT_FALSE(player->HasControl());
        Rig().Unload();
    }
}

TEST_F(LevelControllerTest, FinishesAfterTheFirstChangeNothing) {
    Tossmark::LevelController& level = Started();
    AbstractPlayerController& human = Rig().Human();
    AbstractPlayerController& first = *Rig().Computers()[0];
    AbstractPlayerController& second = *Rig().Computers()[1];
    CompleteSteps(human);
    CompleteSteps(first); // in the same frame
    ASSERT_EQ(Rig().Finishes().size(), 1u);
    EXPECT_TRUE(Rig().Finishes()[0].success);
    EXPECT_EQ(level.FinishingPlayer().Get(), &human);

    // Played by hand, as it is this sequence that puts the players into their finish states.
    level.PlayWinAnimation();
    Rig().Step(1);
    ASSERT_TRUE(FinishStateOf(second));
    CompleteSteps(second); // a walk that ends after the players were set finished
    EXPECT_EQ(Rig().Finishes().size(), 1u);
    EXPECT_EQ(level.FinishingPlayer().Get(), &human);
    EXPECT_TRUE(FinishStateOf(human)->HasWon());
    // This one counted all its steps as well, yet the win goes to the finishing player alone.
    EXPECT_FALSE(FinishStateOf(first)->HasWon());
    EXPECT_FALSE(FinishStateOf(second)->HasWon());
}

TEST_F(LevelControllerTest, AFinishFromOutsideDecidesTheLevelTooAndAWinThereCrownsTheHuman) {
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "won from the debug panel" : "lost from the debug panel");
        Tossmark::LevelController& level = Started();
        const std::size_t before = Rig().Finishes().size();
        level.FinishLevel(success);
        // A player completing its steps after the outside decision must not add a second finish.
        CompleteSteps(*Rig().Computers()[0]);
        ASSERT_EQ(Rig().Finishes().size(), before + 1) << "the player's finish came too late";
        EXPECT_EQ(Rig().Finishes().back().success, success);
        // A win from outside has no finisher of its own and is credited to the human; a loss
        // leaves the level with none.
        EXPECT_EQ(level.FinishingPlayer().Get(), success ? &Rig().Human() : nullptr);

        const Platform::Vector3 camera = Rig().Camera().GetTransform().Position();
        success ? level.PlayWinAnimation() : level.PlayLoseAnimation();
        // Waits past the camera move, because the lose sequence sets the players finished only
        // after it.
        StepSeconds(Rig().GameSettings().finishCameraDuration + 0.1f, kDt);
        EXPECT_EQ(FinishStateOf(Rig().Human())->HasWon(), success);
        for (auto* computer : Rig().Computers()) EXPECT_FALSE(FinishStateOf(*computer)->HasWon());
        if (!success) {
            EXPECT_EQ(Rig().Camera().Target(), nullptr);
            // Compared exactly, since without a winner the camera must not move at all.
            EXPECT_EQ(Rig().Camera().GetTransform().Position(), camera) << "nobody to move to";
        }
        Rig().Unload();
    }
}

TEST_F(LevelControllerTest, ADecidedLevelIgnoresFurtherFinishesSoItClosesOnce) {
    struct Case {
        const char* name;
        bool humanDecides; // else the first finish comes from outside
        // Must be true wherever humanDecides is, since a human who completes the steps wins.
        bool firstSuccess;
        bool secondSuccess;
    };
    const Case cases[] = {
        {"the panel's win after the human won", true, true, true},
        {"the panel's loss after the human won", true, true, false},
        {"the panel's win twice in a row", false, true, true},
        {"the panel's loss, then its win", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tossmark::LevelController& level = Started();
        const std::size_t before = Rig().Finishes().size();
        c.humanDecides ? CompleteSteps(Rig().Human()) : level.FinishLevel(c.firstSuccess);
        ASSERT_EQ(Rig().Finishes().size(), before + 1);
        // Emptied after the first finish, so the message looked for below can only come from the
        // second.
        ClearLog();

        level.FinishLevel(c.secondSuccess);
        Rig().Step(1);
        EXPECT_EQ(Rig().Finishes().size(), before + 1) << "no second closing chain";
        EXPECT_EQ(Rig().Finishes().back().success, c.firstSuccess);
        // The second call changes neither the result nor the finisher, so the expectation depends
        // on the first alone, even where a loss is followed by a win.
        EXPECT_EQ(level.FinishingPlayer().Get(), c.firstSuccess ? &Rig().Human() : nullptr);
        EXPECT_THAT(LogMessages(), testing::Contains(HasSubstr("already finished")));
        Rig().Unload();
    }
}

TEST_F(LevelControllerTest, GravityFollowsTheTableEvenWhenItIsTurnedWhileTheLevelRuns) {
    Tossmark::LevelController& level = Rig().Load(0);
    const float g = Rig().GameSettings().physicsGravity;
    ExpectNear(Gravity(), {0.0f, -g, 0.0f});

    Platform::Transform& table = level.Table()->GetTransform();
    table.SetLocalEulerAngles({10.0f, 0.0f, 20.0f});
    ExpectNear(Gravity(), {0.0f, -g, 0.0f}); // until the next frame
    Rig().Step(1);
    // Gravity points against the table's up direction at full strength, once a frame has passed
    // since the turn.
    ExpectNear(Gravity(), -table.Up() * g);
    // Turned by 10 and 20 degrees, the up direction has a y of about 0.93 and an x of about 0.34
    // in size. These two bounds show that gravity really tilted, which the comparison with the
    // table alone would not.
    EXPECT_LT(Gravity().y, -0.9f * g);
    EXPECT_GT(std::abs(Gravity().x), 0.3f * g);
}

TEST_F(LevelControllerTest, TheWinSequenceKeepsTheCameraOnTheHumanPulsesShakesAndThrowsConfetti) {
    Tossmark::LevelController& level = Started(0);
    CompleteSteps(Rig().Human());
    // The counter runs on through the test, so pulses are compared with the number before the
    // sequence.
    const long heavyBefore = Rig().PulsesOf(Platform::HapticType::HeavyImpact);

    const Platform::Promise<void> sequence = level.PlayWinAnimation();
    // Checked before any frame is stepped: the pulse comes within the call itself.
    EXPECT_EQ(Rig().PulsesOf(Platform::HapticType::HeavyImpact), heavyBefore + 1);
    auto* confetti = level.RootTransform()
                         .Owner()
                         .Find("Confetti")
                         ->GetComponent<Vornkit::Assembly::Miscellaneous::View::ParticleSystemView>();
    ASSERT_FALSE(confetti->ParticleSystems().empty());
    for (const auto& system : confetti->ParticleSystems()) EXPECT_TRUE(system->IsPlaying());

    // The shake is looked for on the camera rig's first child, in local coordinates, so the rig's
    // own following does not count as shaking.
    Platform::Transform& camera = Rig().Camera().GetTransform().Owner().Child(0).GetTransform();
    bool shook = false;
    for (int i = 0; i < 20; ++i) {
        Rig().Step(1);
        // One displaced frame in the 20 is enough, because a shake may pass through its resting
        // point on any single frame.
        shook = shook || camera.LocalPosition() != Platform::Vector3(0.0f);
    }
    EXPECT_TRUE(shook) << "the camera shakes under its rig";
    EXPECT_EQ(Rig().Camera().Target(), &Rig().Human().GetTransform()) << "still following";
    EXPECT_TRUE(FinishStateOf(Rig().Human())->HasWon());
    EXPECT_FALSE(FinishStateOf(*Rig().Computers()[0])->HasWon());

    // With the 20 frames above, about 5.83 s have passed at the first check and about 6.08 s at
    // the second, so the sequence must end between them.
    StepSeconds(5.5f, kDt);
    EXPECT_TRUE(sequence.IsPending());
    StepSeconds(0.25f, kDt);
    EXPECT_TRUE(sequence.IsResolved());
}

TEST_F(LevelControllerTest, TheLoseSequenceStopsFollowingAndMovesTheCameraToTheWinnerFirst) {
    Tossmark::LevelController& level = Started();
    AbstractPlayerController& winner = *Rig().Computers()[1];
    // Gives the camera a distance to travel, so that the move can be told from standing still.
    winner.GetTransform().SetPosition(winner.GetTransform().Position() - Platform::Vector3(0, 0, 3)); // its walks
    CompleteSteps(winner);
    const Tossmark::Settings& settings = Rig().GameSettings();
    const Platform::Vector3 start = Rig().Camera().GetTransform().Position();
    const long heavyBefore = Rig().PulsesOf(Platform::HapticType::HeavyImpact);

    const Platform::Promise<void> sequence = level.PlayLoseAnimation();
    EXPECT_EQ(Rig().Camera().Target(), nullptr);
    StepSeconds(settings.finishCameraDuration * 0.5f, kDt);
    EXPECT_FALSE(FinishStateOf(Rig().Human())) << "the players are set finished after the move";
    // Two frames more than the second half, so that rounding of the frame times cannot leave the
    // move unfinished.
    StepSeconds(settings.finishCameraDuration * 0.5f + 2 * kDt, kDt);
    const Platform::Vector3 end = Rig().Camera().GetTransform().Position();
    // The camera travels along z alone and keeps its offset from the winner: a winner at -3 with
    // an offset of -6 puts it at -9.
    EXPECT_NEAR(end.z, winner.GetTransform().Position().z + settings.cameraModel.offset.z, 1e-3f);
    EXPECT_FLOAT_EQ(end.x, start.x);
    EXPECT_FLOAT_EQ(end.y, start.y);
    ASSERT_TRUE(FinishStateOf(winner));
    EXPECT_TRUE(FinishStateOf(winner)->HasWon());
    EXPECT_FALSE(FinishStateOf(Rig().Human())->HasWon());
    EXPECT_EQ(Rig().PulsesOf(Platform::HapticType::HeavyImpact), heavyBefore) << "a loss is not felt";

    // Counted from the end of the camera move, the checks fall at about 4.83 s and 5.13 s, so the
    // rest of the sequence takes about 5 s whatever the move's duration.
    StepSeconds(4.8f, kDt);
    EXPECT_TRUE(sequence.IsPending());
    StepSeconds(0.3f, kDt);
    EXPECT_TRUE(sequence.IsResolved());
}

TEST_F(LevelControllerTest, ALevelWithoutAHumanFailsOnItsFirstFrameNamingItsScene) {
    // Caught by hand so that the message can be checked for the scene's name; FAIL covers the case
    // where nothing is thrown.
    try {
        Rig().LoadScene("tests/game/level/data/LevelWithoutHuman.json");
        FAIL() << "the level loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Level scene \"LevelWithoutHuman\" has no active HumanPlayerController"));
    }
    // The failed start must not leave the camera following anything.
    EXPECT_EQ(Rig().Camera().Target(), nullptr);
}

} // namespace
} // namespace LevelTests
