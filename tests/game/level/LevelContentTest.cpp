/*
 * Checks what the shipped levels contain and how they play, by running them frame by frame. Tests
 * load a level by index through the rig, step time and read the state back; those that go through
 * several levels unload one before loading the next. The fixture's helpers put the human alone at
 * a given step and tell whether a point rests on the table. The tests range from the structure of
 * the levels and their animations to single throws and whole levels played by a scripted swiper.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

#include "LevelWorld.h"
#include "_Game/Scripts/Autoplay/SwipePlayer.h"
#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "library/views/ParticleSystemView.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/ui/Text.h"

namespace LevelTests {
namespace {

using testing::Contains;
using testing::ElementsAre;

class LevelContentTest : public LevelWorld {
protected:
    // The level's table object, its bottles and where a point lies in the table's box.
    Platform::SceneObject& TableObject() { return Rig().Level().Table()->Owner(); }
    // Works in the table's own space with the box's centre taken off, so it also holds for a moved
    // or turned table. The point must lie inside the top's width and depth, and between 0.01 below
    // and 0.2 above the top face. With a box of size (4, 1, 6), the offset (1, 0.55, -2) rests: 1
    // < 2, 2 < 3 and 0.55 lies between 0.49 and 0.7. An offset of (2.1, 0.55, 0) is past the side.
    bool RestsOnTable(const Platform::Vector3& world) {
        const auto& box = *TableObject().GetComponent<Platform::BoxCollider>();
        const Platform::Vector3 local = TableObject().GetTransform().InverseTransformPoint(world) - box.Center();
        return std::abs(local.x) < box.Size().x / 2 && std::abs(local.z) < box.Size().z / 2 &&
               local.y > box.Size().y / 2 - 0.01f && local.y < box.Size().y / 2 + 0.2f;
    }
    // Starts the level with only the human playing, at `step` (moved back as its walks would have).
    Tossmark::AbstractPlayerController& HumanAloneAtStep(int index, int step) {
        Rig().Load(index).StartLevel();
        // Comes after StartLevel, because a started level has its players in control.
        for (auto* computer : Rig().Computers()) computer->SetHasControl(false);
        Tossmark::AbstractPlayerController& human = Rig().Human();
        // The step must stay below levelSteps, since a player counted up to that number finishes
        // the level.
        for (int i = 0; i < step; ++i) human.IncrementStep();
        Platform::Transform& t = human.GetTransform();
        // Count and place are set separately here. With a levelStepDistance of 1.5, step 2 lowers
        // z by 3 and step 0 leaves the human where it stood.
        t.SetPosition(t.Position() - Platform::Vector3(0, 0, Rig().GameSettings().levelStepDistance * step));
        Rig().Step(2);
        return human;
    }
    std::vector<std::string> WarningsAndErrors() const {
        std::vector<std::string> lines;
        for (const Platform::LogEntry& entry : LogEntries()) {
            if (entry.level != Platform::LogLevel::Info) lines.push_back(entry.message);
        }
        return lines;
    }
};

TEST_F(LevelContentTest, EveryLevelOfTheListLoadsWithWhatALevelNeeds) {
    const auto& entries = Rig().LevelList().OrderedLevels();
    ASSERT_GE(entries.size(), 10u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].SceneName());
        // The number is padded to two digits: index 8 gives "Level09" and index 9 gives "Level10".
        EXPECT_EQ(entries[i].SceneName(), (i < 9 ? "Level0" : "Level") + std::to_string(i + 1)) << "natural order";

        Tossmark::LevelController& level = Rig().Load(static_cast<int>(i));
        Rig().Step(10);
        ASSERT_TRUE(level.Table());
        const auto& zones = level.Table()->ValueModels();
        int money = 0;
        int nextSteps = 0;
        // The conditional picks one of the two counters itself, so a zone adds one to exactly one
        // of them.
        for (const auto& zone : zones) (zone->IsNextStep() ? nextSteps : money) += 1;
        EXPECT_GE(money, 2);
        EXPECT_GE(nextSteps, 1);

        Platform::SceneObject& table = TableObject();
        EXPECT_EQ(GetEngine().Layers().Name(table.Layer()), "Table");
        Platform::SceneObject* bottles = table.Find("Bottles");
        ASSERT_NE(bottles, nullptr);
        EXPECT_GE(bottles->ChildCount(), 4);
        int shown = 0;
        for (const auto& bottle : bottles->Children()) shown += bottle->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);

        Platform::SceneObject& root = level.RootTransform().Owner();
        Platform::SceneObject* ground = root.Find("Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(GetEngine().Layers().Name(ground->Layer()), "Ground");
        EXPECT_NE(root.Find("Runtime Generated"), nullptr);
        // Compares addresses: the level must use this very child of its root, not merely one that
        // looks like it.
        EXPECT_EQ(&level.RuntimeGeneratedRootTransform(), &root.Find("Runtime Generated")->GetTransform());
        ASSERT_NE(root.Find("Confetti"), nullptr);
        EXPECT_NE(root.Find("Confetti")->GetComponent<Vornkit::Assembly::Miscellaneous::View::ParticleSystemView>(),
                  nullptr);

        const auto computers = Rig().Computers();
        EXPECT_EQ(level.Players().size(), computers.size() + 1) << "one human";
        EXPECT_GE(computers.size(), 1u);
        EXPECT_LE(computers.size(), 4u);
        for (auto* computer : computers) {
            // The vector is a range, x its low end and y its high end. Bounding the size of both
            // ends bounds the angles between them too: with a maximum of 30, {-20, 25} passes and
            // {-35, 10} fails.
            const auto& range = dynamic_cast<Tossmark::ComputerPlayerController&>(*computer).ThrowAngle();
            EXPECT_LE(range.x, range.y);
            EXPECT_LE(std::abs(range.x), Rig().GameSettings().playerThrowMaxAngle) << "every angle can be thrown";
            EXPECT_LE(std::abs(range.y), Rig().GameSettings().playerThrowMaxAngle);
        }
        EXPECT_EQ(Rig().Camera().Target(), &Rig().Human().GetTransform());
        Rig().Unload();
    }
    // An empty ElementsAre demands that there are no lines, and prints the ones it finds when it
    // fails.
    EXPECT_THAT(WarningsAndErrors(), ElementsAre());
}

TEST_F(LevelContentTest, ThePlayersLabelsKeepFacingAsTheyWereWhileTheFiguresTurnToTheCamera) {
    Tossmark::LevelController& level = Rig().Load(0);
    Rig().Step(2);
    struct Label {
        Platform::Text* text;
        Platform::Quaternion rotation;
    };
    std::vector<Label> labels;
    std::vector<Tossmark::CharacterView*> views;
    for (const auto& player : level.Players()) {
        Tossmark::CharacterView& view = player->GetCharacterView();
        views.push_back(&view);
        std::vector<Platform::Text*> texts;
        view.Owner().GetComponentsInChildren(texts, true);
        EXPECT_EQ(texts.size(), 2u) << "the money and the earn texts of " << player->Owner().Name();
        // The rotation is stored by value before any turn begins, as the reference for the
        // comparisons below.
        for (Platform::Text* text : texts) labels.push_back({text, text->GetTransform().Rotation()});
    }
    ASSERT_FALSE(labels.empty());

    for (Tossmark::CharacterView* view : views) view->RotateToCamera();
    const float duration = Rig().GameSettings().finishRotateCharacterToCameraDuration;
    // A quarter of the way, half of it, and past its end.
    for (const float seconds : {duration * 0.25f, duration * 0.25f, duration * 0.5f + 0.05f}) {
        // The spans add up instead of starting over: with a duration of 0.4 s the checks fall at
        // 0.1, 0.2 and 0.45 s.
        StepSeconds(seconds, kDt);
        for (const Label& label : labels) {
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped; 1 then means the label faces exactly as before.
            const float alignment = std::abs(glm::dot(label.text->GetTransform().Rotation(), label.rotation));
            EXPECT_NEAR(alignment, 1.0f, 1e-4f) << label.text->Owner().Name() << ", " << seconds << " s later";
        }
    }
    for (Tossmark::CharacterView* view : views) {
        // Without this, the label checks would also pass if nothing had turned at all.
        EXPECT_NEAR(view->GetTransform().Forward().z, -1.0f, 1e-4f) << "the figure itself turned";
    }
}

TEST_F(LevelContentTest, TheAnimatorControllersHaveTheClipsAndTheReleaseEvent) {
    using Controller = Platform::AnimatorController;
    auto& library = Platform::AnimatorControllerLibrary::Of(GetEngine());
    const auto character = library.Get("_Game/Animations/Character.json");
    std::vector<std::string> clips;
    for (const Controller::Clip& clip : character->Clips()) {
        clips.push_back(clip.name);
        EXPECT_FALSE(clip.tracks.empty()) << clip.name << " moves something";
    }
    // The order matters as well as the names, because the throw clip is taken by its index 1
    // below.
    EXPECT_THAT(clips, ElementsAre("Idle", "Throw", "WalkBackwards", "Win", "Lose"));
    const Controller::Clip& throwClip = character->Clips()[1];
    ASSERT_EQ(throwClip.events.size(), 1u);
    EXPECT_EQ(throwClip.events[0].function, Tossmark::CharacterView::ThrowEventName);
    // The event must lie strictly inside the clip, so the roll leaves the hand during the swing
    // and not at either end of it.
    EXPECT_GT(throwClip.events[0].time, 0.0f);
    EXPECT_LT(throwClip.events[0].time, throwClip.duration);
    for (const auto& [name, type] : std::vector<std::pair<std::string, Controller::ParameterType>>{
             {"throw", Controller::ParameterType::Trigger},
             {"walkBackwards", Controller::ParameterType::Bool},
             {"win", Controller::ParameterType::Trigger},
             {"lose", Controller::ParameterType::Trigger}}) {
        const int index = character->FindParameter(name);
        // Stops at a negative index before the cast below, which would turn it into a huge
        // unsigned one.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(character->Parameters()[static_cast<std::size_t>(index)].type, type) << name;
    }
    for (const char* file : {"_Game/Animations/Earn.json", "_Game/Animations/TableZone.json"}) {
        const auto controller = library.Get(file);
        const int play = controller->FindParameter("play");
        ASSERT_GE(play, 0) << file;
        EXPECT_EQ(controller->Parameters()[static_cast<std::size_t>(play)].type, Controller::ParameterType::Trigger);
    }
}

TEST_F(LevelContentTest, TheThrowSwingsTheArmAndReleasesTheRollFromTheHand) {
    Tossmark::AbstractPlayerController& human = HumanAloneAtStep(0, 0);
    ASSERT_TRUE(human.CurrentRoll());
    Platform::SceneObject* armObject = human.Owner().Find("Character/Body/ArmR");
    ASSERT_NE(armObject, nullptr);
    Platform::Transform& arm = armObject->GetTransform();
    // A copy, as the arm's own rotation changes while the clip plays.
    const Platform::Quaternion rest = arm.LocalRotation();
    int releases = 0;
    // The handler writes to a local variable, so it must be unsubscribed before the test returns.
    // The checks in between are EXPECTs, which carry on after a failure and so still reach the
    // Unsubscribe.
    auto token = human.GetCharacterView().Throw().Subscribe([&] { ++releases; });
    human.GetCharacterView().PlayThrowAnimation();
    Rig().Step(12); // 0.2 s: the wind-up
    // The dot product is the cosine of half the angle between the poses, so below 0.99 means the
    // arm has turned by more than about 16 degrees.
    EXPECT_LT(std::abs(glm::dot(rest, arm.LocalRotation())), 0.99f) << "the arm has swung back";
    EXPECT_EQ(releases, 0);
    Rig().Step(12);
    // 24 frames, or 0.4 s, have passed by now, so the release falls in the second 0.2 s.
    EXPECT_EQ(releases, 1) << "released once, mid-swing";
    human.GetCharacterView().Throw().Unsubscribe(token);
}

// A throw of the human alone: swipe pixels, degrees from straight up, and whether the roll must
// also stay on the table (a throw at the widest angle may slide off its side).
struct ThrowCase {
    float pixels;
    float degrees;
    bool staysOnTable;
};

TEST_F(LevelContentTest, AtEveryStepTheMinimumSpeedAndEveryGoodSwipeLandOnTheTable) {
    const Tossmark::Settings& settings = Rig().GameSettings();
    for (int step = 0; step < settings.levelSteps; ++step) {
        // Turns the step's minimum speed back into a swipe length and adds one pixel to be just
        // above it. A minimumSpeed of 6 with a playerThrowSpeed of 0.03 gives 200 + 1 = 201
        // pixels.
        const float minimumPixels = settings.FindStepThrowModel(step)->minimumSpeed / settings.playerThrowSpeed + 1.0f;
        // The first case pairs the weakest throw with nearly the widest angle, half a degree
        // inside the limit. A negative angle leans to the left.
        for (const ThrowCase throwCase : {ThrowCase{minimumPixels, settings.playerThrowMaxAngle - 0.5f, false},
                                          ThrowCase{minimumPixels, 0.0f, true}, ThrowCase{300.0f, 0.0f, true},
                                          ThrowCase{600.0f, -15.0f, true}, ThrowCase{900.0f, 0.0f, true}}) {
            SCOPED_TRACE("step " + std::to_string(step) + ", " + std::to_string(throwCase.pixels) + " px at " +
                         std::to_string(throwCase.degrees) + " degrees");
            // The level is loaded anew for each throw, so no earlier roll lies on the table.
            Tossmark::AbstractPlayerController& human = HumanAloneAtStep(0, step);
            const float radians = throwCase.degrees * 3.14159265f / 180.0f;
            const Platform::Vector2 from{540.0f, 300.0f};
            // The angle is measured from straight up, so sine gives x and cosine gives y. 300
            // pixels at 0 degrees end at (540, 600); 600 pixels at -15 degrees end at about (385,
            // 880).
            Rig().Touches().Swipe(0, from,
                                  from + Platform::Vector2(std::sin(radians), std::cos(radians)) * throwCase.pixels, 6);
            // Held from right after the swipe, so the wait and the checks concern this one roll
            // even if the player's current roll changes. An empty one never meets the condition
            // below and fails at the time limit instead of being dereferenced.
            const Platform::Ref<Tossmark::RollController> roll = human.CurrentRoll();
            ASSERT_TRUE(Rig().StepUntil([&] { return roll && roll->IsFinished(); }, 15.0f));
            EXPECT_TRUE(roll->GetRollTrailView()) << "it slid on the table";
            if (throwCase.staysOnTable) {
                EXPECT_TRUE(RestsOnTable(roll->GetTransform().Position()))
                    << "it rests at " << roll->GetTransform().Position().x << ", " << roll->GetTransform().Position().z;
            }
            Rig().Unload();
        }
    }
}

// Every level played through to its end by a skilled human (who aims and learns, with an imperfect
// hand) and by a lazy one (the same short flick every time), against the level's computers.
TEST_F(LevelContentTest, AHumanWhoThrowsWellWinsMostLevelsAndALazyOneLoses) {
    const int levels = static_cast<int>(Rig().LevelList().OrderedLevels().size());
    std::vector<std::string> skilledLosses;
    int lazyWins = 0;
    for (const auto style : {Tossmark::SwipePlayer::Style::Skilled, Tossmark::SwipePlayer::Style::Lazy}) {
        for (int index = 0; index < levels; ++index) {
            // Both random sources are seeded from the level's index, the engine's before the load
            // so that loading draws from it too. Both styles thus meet the same seeds, and a run
            // can be repeated.
            GetEngine().GetRandom().Seed(static_cast<std::uint64_t>(index) + 7);
            Tossmark::LevelController& level = Rig().Load(index);
            level.StartLevel();
            Tossmark::SwipePlayer player(style, Rig().Touches(), static_cast<std::uint64_t>(index) + 1);
            // The list of finishes keeps growing from level to level, so the wait is for one more
            // than before, not for the first.
            const std::size_t before = Rig().Finishes().size();
            const bool finished = Rig().StepUntil(
                [&] {
                    // The condition also drives the player: it makes its move for this frame
                    // first, and only then is the result looked at.
                    player.Update(level, Rig().Human(), kDt);
                    return Rig().Finishes().size() > before;
                },
                300.0f);
            ASSERT_TRUE(finished) << level.LevelName() << ": nobody finished in 5 minutes";
            const bool won = Rig().Finishes().back().success;
            if (style == Tossmark::SwipePlayer::Style::Skilled && !won) skilledLosses.push_back(level.LevelName());
            if (style == Tossmark::SwipePlayer::Style::Lazy && won) ++lazyWins;
            Rig().Unload();
        }
    }
    // Two losses are allowed, as the skilled hand is imperfect; the lazy one may not win even
    // once.
    EXPECT_LE(skilledLosses.size(), 2u) << "the skilled human lost " << testing::PrintToString(skilledLosses);
    EXPECT_EQ(lazyWins, 0);
}

} // namespace
} // namespace LevelTests
