/*
 * Drives the level editor headless and holds three things against each other: the document's text,
 * the live objects built from it and the file on disk. A test changes the document through
 * Session(), lets WaitUntilReady run frames until the level is there again, then looks its objects
 * up afresh by pointer or selection. Pointers are paths into the level's file, so they can be kept
 * across a rebuild, while references to live objects should not be. The last test needs no running
 * game and checks how a level is located.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EditedLevel.h"
#include "GameSession.h"
#include "ParsedJson.h"
#include "TempFolder.h"
#include "TextFiles.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace AppTests {
namespace {

using testing::HasSubstr;

using TestSupport::ChangedLines;
using TestSupport::ReadText;

// The first level open in the editor, headless, on a copy of the game's data that saving may write.
class EditedLevelTest : public ::testing::Test {
protected:
    // The data is copied before Locate looks for the level in it, and Locate's index then tells
    // the session which level to start on. The rebuild counter is subscribed before the first
    // wait, so a test compares it with a count taken just before its own step and does not expect
    // it to start from 0.
    EditedLevelTest() {
        TestSupport::CopyGameData(data_);
        location_ = Tossmark::App::EditedLevel::Locate(data_, "1");
        Tossmark::App::GameSession::Options options;
        options.userDataFolder = temp_.Path() / "user";
        options.dataFolder = data_;
        options.seed = 42;
        options.consoleLog = false;
        options.startLevelIndex = location_.levelIndex;
        game_ = std::make_unique<Tossmark::App::GameSession>(options);
        level_ = std::make_unique<Tossmark::App::EditedLevel>(*game_, location_);
        level_->Rebuilt().Subscribe([this] { ++rebuilds_; });
        WaitUntilReady();
    }

    // The editor's turn comes after the game's frame, so AfterFrame sees what that frame has
    // loaded or changed.
    void Frame() {
        game_->Frame(1.0f / 60.0f);
        level_->AfterFrame();
    }
    // Gives up after 600 frames, which is 10 seconds of game time at 1/60. It runs no frame when
    // the level is ready already, so after an edit it waits only if the edit has made IsReady
    // false. The fatal assertion sits in this void function because a constructor cannot hold one;
    // it leaves this function, not the test that called it.
    void WaitUntilReady() {
        for (int frame = 0; frame < 600 && !level_->IsReady(); ++frame) Frame();
        ASSERT_TRUE(level_->IsReady()) << "the edited level never loaded";
    }
    Platform::EditorSession& Session() { return level_->Session(); }
    // The file's object named `name` (the first one met in file order).
    std::string PointerOf(const std::string& name) {
        // Entries whose live object is gone are skipped. When nothing matches, the test is marked
        // as failed and goes on with an empty pointer.
        for (const auto& entry : Session().Objects().Entries()) {
            if (entry.object.Get() != nullptr && entry.object.Get()->Name() == name) return entry.pointer;
        }
        ADD_FAILURE() << "no object " << name;
        return {};
    }
    // Needs a selected object that carries a TableValueView. It is read from the selection on each
    // call, so it follows the zone into a rebuilt level.
    Tossmark::TableValueView& LiveZone() {
        Platform::SceneObject* zone = Session().Selected();
        EXPECT_NE(zone, nullptr);
        return *zone->GetComponent<Tossmark::TableValueView>();
    }
    // Null while no game controller is in the open scenes, or while the controller has no level.
    Tossmark::LevelController* LoadedLevel() {
        auto* game = Platform::SceneManager::Of(game_->GetEngine()).FindComponent<Tossmark::GameController>();
        return game == nullptr ? nullptr : game->Level();
    }

    // The order of these members matters: data_ is a path inside temp_, level_ is built on *game_,
    // and destruction runs backwards, so the editor goes before the game and the folder goes last.
    TestSupport::TempFolder temp_;
    std::filesystem::path data_ = temp_.Path() / "data";
    Tossmark::App::EditedLevel::Location location_;
    std::unique_ptr<Tossmark::App::GameSession> game_;
    std::unique_ptr<Tossmark::App::EditedLevel> level_;
    int rebuilds_ = 0;
};

TEST_F(EditedLevelTest, TheFilesObjectsAreBoundToTheLiveOnesTemplateInstancesAsOne) {
    const auto& entries = Session().Objects().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().pointer, "/objects/0");
    EXPECT_EQ(entries.front().object.Get()->Name(), "Level");
    const std::string zone = PointerOf("Zone 0 ($10)");
    // Indices count from 0: the second child of the fifth child of the third child of the file's
    // first object.
    EXPECT_EQ(zone, "/objects/0/children/2/children/4/children/1");
    // An object inside a template instance leads to the instance.
    Platform::SceneObject* instance = Session().Objects().ObjectAt(PointerOf("Next Step Zone"));
    ASSERT_NE(instance, nullptr);
    ASSERT_GT(instance->GetTransform().ChildCount(), 0);
    // The child is chosen as a click on the live object would choose it; the selection must then
    // report the instance's pointer, since the file has one entry for the whole instance.
    Session().Select(&instance->GetTransform().GetChild(0).Owner());
    EXPECT_EQ(Session().SelectedPointer(), PointerOf("Next Step Zone"));
}

// An edit, its undo and its redo each build the level again from the document: the live zone pays
// what the document says, and the selection stays on it.
TEST_F(EditedLevelTest, EditsUndoAndRedoReachTheLiveLevelAndKeepTheSelection) {
    const std::string zone = PointerOf("Zone 0 ($10)");
    Session().SelectPointer(zone);
    ASSERT_EQ(LiveZone().Value(), 10);
    for (const auto& [step, expected] :
         std::vector<std::pair<std::string, int>>{{"edit", 40}, {"undo", 10}, {"redo", 40}}) {
        SCOPED_TRACE(step);
        // Taken before the step, so the check below means exactly one rebuild per step: neither a
        // missing one nor a second.
        const int rebuilds = rebuilds_;
        if (step == "edit")
            Session().SetValue(zone + "/components/1/fields/value", *TestSupport::ParsedJson("40"), "value");
        if (step == "undo") Session().Undo();
        if (step == "redo") Session().Redo();
        WaitUntilReady();
        EXPECT_EQ(rebuilds_, rebuilds + 1);
        EXPECT_EQ(Session().SelectedPointer(), zone);
        EXPECT_EQ(LiveZone().Value(), expected);
    }
}

TEST_F(EditedLevelTest, AMoveIsWrittenAsTheObjectsPositionLineAndShownLive) {
    const std::string zone = PointerOf("Zone 0 ($10)");
    Session().SelectPointer(zone);
    Platform::SceneObject& live = *Session().Selected();
    const Platform::TransformPose before = Platform::TransformPose::Of(live.GetTransform());
    Platform::TransformPose after = before;
    after.position.x = 0.5f;
    after.ApplyTo(live.GetTransform()); // as a drag leaves it
    const std::string text = Session().Document().Text();
    // The object already stands at `after`, so the earlier pose has to be passed along for the
    // edit to know what it replaces.
    Session().SetTransform(live, before, after);
    // Just one line may differ: x is new, while y and z keep the text they had in the file.
    EXPECT_THAT(ChangedLines(text, Session().Document().Text()),
                testing::ElementsAre(R"(                  "position": [0.5, 0.1, -2.3],)"));
    WaitUntilReady();
    // Read through the selection and not through `live`, so the check holds even if the edit has
    // rebuilt the level.
    EXPECT_FLOAT_EQ(Session().Selected()->GetTransform().LocalPosition().x, 0.5f);
}

TEST_F(EditedLevelTest, PlayingUsesTheUnsavedEditsAndStoppingComesBackToThemAndTheSelection) {
    const std::string zone = PointerOf("Zone 0 ($10)");
    Session().SelectPointer(zone);
    Session().SetValue(zone + "/components/1/fields/value", *TestSupport::ParsedJson("70"), "value");
    WaitUntilReady();
    ASSERT_TRUE(level_->Play());
    // The level can be missing while the game loads it for play, so it is tested for null before
    // it is asked; the limit is 300 frames, or 5 seconds.
    for (int frame = 0; frame < 300 && !(LoadedLevel() != nullptr && LoadedLevel()->IsActivated()); ++frame) Frame();
    ASSERT_NE(LoadedLevel(), nullptr);
    EXPECT_TRUE(LoadedLevel()->IsActivated()) << "the level did not start";
    EXPECT_EQ(LiveZone().Value(), 70);
    // Two seconds of play move the game on, so that stopping has something to come back from.
    for (int frame = 0; frame < 120; ++frame) Frame();

    level_->StopPlaying();
    WaitUntilReady();
    EXPECT_FALSE(level_->IsPlaying());
    EXPECT_FALSE(LoadedLevel()->IsActivated()) << "back in the editor the level waits on its main screen";
    EXPECT_EQ(Session().SelectedPointer(), zone);
    EXPECT_EQ(LiveZone().Value(), 70);
    // Playing must neither save the edit nor use up its undo step.
    EXPECT_TRUE(Session().HasUnsavedEdits());
    EXPECT_TRUE(Session().History().CanUndo());
}

// Saving writes the edit alone into the level's file and brings the level list up to date with
// the level folder (here, a level file added by hand meanwhile).
TEST_F(EditedLevelTest, SavingWritesOnlyTheEditedLineAndBringsTheLevelListUpToDate) {
    // Level11 is copied in before Save, because the list is expected to take in what the folder
    // holds at that moment.
    const std::filesystem::path levels = data_ / "_Game/Scenes/Levels";
    std::filesystem::copy_file(levels / "Level10.json", levels / "Level11.json");
    const std::string original = ReadText(location_.file);
    const std::string zone = PointerOf("Zone 0 ($10)");
    // No wait is needed before saving: the file is written from the document, not from the live
    // objects.
    Session().SetValue(zone + "/components/1/fields/value", *TestSupport::ParsedJson("15"), "value");
    level_->Save();
    EXPECT_THAT(ChangedLines(original, ReadText(location_.file)),
                testing::ElementsAre(HasSubstr(R"("fields": {"isNextStep": false, "value": 15})")));
    EXPECT_FALSE(Session().HasUnsavedEdits());
    EXPECT_THAT(ReadText(data_ / "_Game/Settings/LevelManagementSettings.json"),
                HasSubstr("_Game/Scenes/Levels/Level11.json"));
}

// An edit that leaves the level unable to build (an unknown component) shows no level and says
// so; undoing it brings the level back, bound again.
TEST_F(EditedLevelTest, AnEditThatBreaksTheLevelIsReportedAndUndoingItBringsTheLevelBack) {
    // The pointer is taken while the level still builds; once it is broken there are no entries
    // left for PointerOf to search.
    const std::string zone = PointerOf("Zone 0 ($10)");
    Session().SetValue(zone + "/components/1/type", *TestSupport::ParsedJson(R"("NoSuchComponent")"), "type");
    // A level that failed to build must count as ready too, or this wait would run out of frames
    // and fail the test.
    WaitUntilReady();
    EXPECT_THAT(level_->Problem(), HasSubstr("does not build"));
    EXPECT_TRUE(Session().Objects().Entries().empty());
    Session().Undo();
    WaitUntilReady();
    EXPECT_EQ(level_->Problem(), "");
    EXPECT_EQ(PointerOf("Zone 0 ($10)"), zone);
    // Breaking the level emptied the list of live objects, so the zone is selected again by its
    // pointer before its value is read.
    Session().SelectPointer(zone);
    EXPECT_EQ(LiveZone().Value(), 10);
}

// Added from a template, duplicated and deleted: the live level has the objects the document says,
// with their components, and each change is one undo step.
TEST_F(EditedLevelTest, AddedDuplicatedAndDeletedObjectsAreWhatTheLiveLevelHas) {
    // Gives -1 when nothing live is bound to the pointer, which keeps a missing parent apart from
    // one without children.
    const auto liveCount = [this](const std::string& pointer) {
        Platform::SceneObject* object = Session().Objects().ObjectAt(pointer);
        return object == nullptr ? -1 : object->GetTransform().ChildCount();
    };
    // These two pointers stay good through the whole test, because the edits below change the
    // children under them and not their own places in the file.
    const std::string values = PointerOf("Values");
    const std::string bottles = PointerOf("Bottles");
    const int zones = liveCount(values);
    const int bottleCount = liveCount(bottles);

    const std::string added =
        Session().AddObject(values, *TestSupport::ParsedJson(R"({"template": "_Game/Prefabs/TableZone.json"})"));
    WaitUntilReady();
    EXPECT_EQ(liveCount(values), zones + 1);
    ASSERT_NE(Session().Selected(), nullptr);
    EXPECT_EQ(Session().SelectedPointer(), added);
    EXPECT_NE(Session().Selected()->GetComponent<Tossmark::TableValueView>(), nullptr);

    // The copy becomes the selection, and its name gets a number so that it differs from its
    // source.
    Session().Duplicate(PointerOf("Bottle 2"));
    WaitUntilReady();
    EXPECT_EQ(liveCount(bottles), bottleCount + 1);
    EXPECT_EQ(Session().Selected()->Name(), "Bottle 2 (2)");

    Session().Delete(PointerOf("Zone 0 ($10)"));
    WaitUntilReady();
    // One zone added and one deleted bring the count back to where it began, so the names are
    // checked as well.
    EXPECT_EQ(liveCount(values), zones);
    for (const auto& entry : Session().Objects().Entries()) EXPECT_NE(entry.object.Get()->Name(), "Zone 0 ($10)");

    // Add, duplicate and delete are taken back in a row, with a single wait for the final state.
    // Nothing was saved, so the text must again equal the file exactly.
    for (int step = 0; step < 3; ++step) Session().Undo();
    WaitUntilReady();
    EXPECT_EQ(Session().Document().Text(), ReadText(location_.file));
    EXPECT_EQ(liveCount(values), zones);
    EXPECT_EQ(liveCount(bottles), bottleCount);
}

TEST(EditedLevelLocateTest, ALevelIsFoundByItsNumberOrItsFileAndAnUnknownOneIsNamed) {
    const std::filesystem::path data = Platform::DataFolderLocator::Find();
    EXPECT_EQ(Tossmark::App::EditedLevel::Locate(data, "").scenePath, "_Game/Scenes/Levels/Level01.json");
    EXPECT_EQ(Tossmark::App::EditedLevel::Locate(data, "3").levelIndex, 2);
    const auto byFile = Tossmark::App::EditedLevel::Locate(data, (data / "_Game/Scenes/Levels/Level04.json").string());
    EXPECT_EQ(byFile.levelIndex, 3);
    // A number below the range, one above it, and a file that is not among the game's levels; the
    // error has to repeat what was asked for.
    for (const std::string bad : {"0", "99", "/nowhere/Level01.json"}) {
        try {
            Tossmark::App::EditedLevel::Locate(data, bad);
            ADD_FAILURE() << bad << " was found";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(bad));
        }
    }
}

} // namespace
} // namespace AppTests
