/*
 * Runs an editing session on a real level file: edits are addressed by JSON pointers, change the
 * document's text, and are recorded as steps that undo and redo. The tests compare text and not
 * just parsed values, because an edit must leave the layout around it as written. They also follow
 * the selection, the change notices and the unsaved mark, and finish with saves that fail on a
 * read-only and on a full disk.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ParsedJson.h"
#include "SmallDisk.h"
#include "TempFolder.h"
#include "TextFiles.h"
#include "platform/editor/EditorSession.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

// A small level in the files' layout: short objects on one line, long ones spread out.
constexpr const char* kLevel = R"({
  "objects": [
    {
      "name": "Level",
      "children": [
        {"name": "Sun", "rotation": [50, -30, 0]},
        {
          "name": "Table",
          "position": [0, 0.45, 3],
          "components": [{"type": "BoxCollider", "fields": {"size": [3.6, 0.9, 6]}}, {"type": "MeshRenderer"}],
          "children": [
            {"template": "_Game/Prefabs/TableZone.json", "position": [0.4, 0.1, -0.6]},
            {
              "name": "Zone 0",
              "position": [0, 0.1, -2.3],
              "components": [{"type": "TableValueView", "fields": {"isNextStep": false, "value": 10}}]
            }
          ]
        },
        {"name": "Runtime Generated"}
      ]
    }
  ]
}
)";

// Leads through Level, its second child Table and that one's second child, the object named "Zone
// 0". Indices count from zero, so inserting or deleting an earlier sibling would make it point
// elsewhere.
constexpr const char* kZone = "/objects/0/children/1/children/1";

using TestSupport::ReadText;

// Opens a fresh copy of the level for each test. The folder is declared before the session, so the
// session is destroyed while its file's folder still exists.
class EditorSessionTest : public testing::Test {
protected:
    void SetUp() override {
        file_ = folder_.Path() / "Level.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the session opens it. Binary mode keeps the line ends as they are, which the
        // exact comparisons need.
        std::ofstream(file_, std::ios::binary) << kLevel;
        session_ = std::make_unique<EditorSession>(file_, "Level.json");
        // Subscribed after the file is opened, so the count starts at zero and covers what the
        // test does.
        session_->Changed().Subscribe([this] { ++changes_; });
    }

    TestSupport::TempFolder folder_;
    std::filesystem::path file_;
    std::unique_ptr<EditorSession> session_;
    int changes_ = 0;
};

// Each edit is one step: its text is the file with the edit's lines changed, undo gives back the
// exact bytes, redo the edited ones.
TEST_F(EditorSessionTest, EveryKindOfEditUndoesToTheExactTextAndRedoesToTheEditedOne) {
    // An edit together with a piece of text that must appear afterwards, written with its spacing
    // so that the layout is checked too.
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> edit;
        const char* expectedFragment;
    };
    // An added object takes a line of its own where its siblings have one, and stays inline where
    // the parent is written on a single line. The duplicate's fragment needs the x delimiter
    // because its text contains a closing bracket followed by a quote, which would end a plain raw
    // string.
    const Case cases[] = {
        {"a field",
         [](EditorSession& s) {
             s.SetValue(std::string(kZone) + "/components/0/fields/value", *TestSupport::ParsedJson("25"), "value");
         },
         R"("value": 25)"},
        {"a missing field",
         [](EditorSession& s) {
             s.SetValue(std::string(kZone) + "/active", *TestSupport::ParsedJson("false"), "active");
         },
         R"("active": false)"},
        {"a field of a component written without fields",
         [](EditorSession& s) {
             s.SetValue("/objects/0/children/1/components/1/fields/castShadows", *TestSupport::ParsedJson("false"),
                        "shadows");
         },
         R"({"type": "MeshRenderer", "fields": {"castShadows": false}})"},
        {"an added object",
         [](EditorSession& s) {
             s.AddObject("/objects/0", *TestSupport::ParsedJson(R"({"template": "_Game/Prefabs/Bottle.json"})"));
         },
         "        {\"template\": \"_Game/Prefabs/Bottle.json\"}\n      ]"},
        {"an object added where there were no children",
         [](EditorSession& s) {
             s.AddObject("/objects/0/children/2",
                         *TestSupport::ParsedJson(R"({"template": "_Game/Prefabs/Bottle.json"})"));
         },
         R"({"name": "Runtime Generated", "children": [{"template": "_Game/Prefabs/Bottle.json"}]})"},
        {"a duplicate", [](EditorSession& s) { s.Duplicate(kZone); }, R"x("name": "Zone 0 (2)")x"},
        {"a deletion", [](EditorSession& s) { s.Delete("/objects/0/children/0"); },
         "      \"children\": [\n        {\n          \"name\": \"Table\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with an undo, so this is the original level again and the pointers in the
        // next case still fit.
        const std::string before = session_->Document().Text();
        const int changesBefore = changes_;
        c.edit(*session_);
        const std::string after = session_->Document().Text();
        EXPECT_THAT(after, HasSubstr(c.expectedFragment));
        EXPECT_NO_THROW(TestSupport::ParsedJson(after));
        // One edit gives one notice, even where it has to create the missing "fields" object
        // around the new value.
        EXPECT_EQ(changes_, changesBefore + 1);
        // Asserted, since the text comparisons after it mean nothing if no step was undone.
        ASSERT_TRUE(session_->Undo());
        EXPECT_EQ(session_->Document().Text(), before);
        ASSERT_TRUE(session_->Redo());
        EXPECT_EQ(session_->Document().Text(), after);
        // Undone a second time, to show that a redone step can be undone again and to hand the
        // next case the original text.
        ASSERT_TRUE(session_->Undo());
        EXPECT_EQ(session_->Document().Text(), kLevel);
    }
}

TEST_F(EditorSessionTest, ADuplicateIsTheObjectAsWrittenUnderTheNextFreeNameAndIsSelected) {
    session_->Duplicate(kZone);
    const std::string copy = std::string("/objects/0/children/1/children/2");
    // The copy goes in right behind index 1, so it becomes index 2 and is selected there.
    EXPECT_EQ(session_->SelectedPointer(), copy);
    // The original is copied again. "Zone 0 (2)" is taken, so this copy is named "Zone 0 (3)" and
    // pushes the earlier one to index 3.
    session_->Duplicate(kZone);
    const auto value = TestSupport::ParsedJson(session_->Document().Text());
    const std::string zones = "/objects/0/children/1/children";
    // The template, the original and two copies make 4. This is asserted before the reads by index
    // below.
    ASSERT_EQ(TestSupport::JsonSizeAt(*value, zones), 4u);
    // The second copy goes right after the original.
    EXPECT_TRUE(TestSupport::SameJsonAt(*value, zones + "/2/name", R"x("Zone 0 (3)")x"));
    EXPECT_TRUE(TestSupport::SameJsonAt(*value, zones + "/3/name", R"x("Zone 0 (2)")x"));
    EXPECT_TRUE(TestSupport::SameJsonAt(*value, zones + "/3/components",
                                        TestSupport::JsonTextAt(*value, zones + "/1/components")));
    // The copy keeps the original's layout: its components line reads as the original's.
    EXPECT_EQ(session_->Document().Text().find(
                  R"("components": [{"type": "TableValueView", "fields": {"isNextStep": false, "value": 10}}])") !=
                  std::string::npos,
              true);
}

TEST_F(EditorSessionTest, UndoAndRedoBringBackTheSelectionOfTheirStep) {
    session_->SelectPointer(kZone);
    session_->Delete(kZone);
    // The selected object no longer exists after the deletion, so the selection is empty instead
    // of pointing at whatever takes its index.
    EXPECT_EQ(session_->SelectedPointer(), "");
    session_->Undo();
    EXPECT_EQ(session_->SelectedPointer(), kZone);
    // One undo empties the history although SelectPointer was called as well: a selection is
    // stored with a step but is not a step itself.
    EXPECT_FALSE(session_->History().CanUndo());
    EXPECT_TRUE(session_->History().CanRedo());
    // A new edit drops what could have been redone.
    session_->SetValue(std::string(kZone) + "/name", *TestSupport::ParsedJson(R"("Zone A")"), "name");
    EXPECT_FALSE(session_->History().CanRedo());
}

TEST_F(EditorSessionTest, AnEditThatChangesNothingOrFailsRecordsNothing) {
    // The value is already 10, so the edit leaves no step behind that would undo to the same text.
    session_->SetValue(std::string(kZone) + "/components/0/fields/value", *TestSupport::ParsedJson("10"), "same value");
    EXPECT_FALSE(session_->History().CanUndo());
    EXPECT_THROW(session_->SetValue("/objects/7/name", *TestSupport::ParsedJson(R"("x")"), "nowhere"),
                 std::invalid_argument);
    // Level has three children, so index 9 names nothing. The call throws before it touches the
    // text, the history or the listeners, as the checks below confirm.
    EXPECT_THROW(session_->Delete("/objects/0/children/9"), std::invalid_argument);
    EXPECT_EQ(session_->Document().Text(), kLevel);
    EXPECT_EQ(changes_, 0);
}

TEST_F(EditorSessionTest, SavingWritesTheEditsAndClearsTheUnsavedMark) {
    session_->SetValue(std::string(kZone) + "/components/0/fields/value", *TestSupport::ParsedJson("50"), "value");
    EXPECT_TRUE(session_->HasUnsavedEdits());
    session_->Save();
    EXPECT_FALSE(session_->HasUnsavedEdits());
    // The file must match the document byte for byte, not just hold the same values.
    EXPECT_EQ(ReadText(file_), session_->Document().Text());
}

// On a disk made read-only, and on a full one: the error names the file, the file on disk is the
// last saved one, and the edits stay in the editor, unsaved.
TEST(EditorSessionSaveTest, AFailedSaveNamesTheFileKeepsTheEditsAndLeavesTheFileWhole) {
    // Each pass builds its own disk, file and session, so the first kind of failure leaves nothing
    // behind for the second.
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only disk" : "full disk");
        TestSupport::SmallDisk disk(256 * 1024);
        // The skip leaves the whole test, so nothing below runs where the small disk cannot be
        // mounted.
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        const std::filesystem::path file = disk.Path() / "Level.json";
        // Written while the disk still accepts data; it is made read-only or filled after the
        // session has opened the file and been edited.
        std::ofstream(file, std::ios::binary) << kLevel;
        EditorSession session(file, "Level.json");
        session.SetValue(std::string(kZone) + "/components/0/fields/value", *TestSupport::ParsedJson("75"), "value");
        if (readOnly) {
            ASSERT_TRUE(disk.SetReadOnly(true));
        } else {
            disk.Fill();
        }
        try {
            session.Save();
            // Reached when Save does not throw. It records a failure without throwing, so the
            // checks after the catch still run.
            ADD_FAILURE() << "the save succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string()));
        }
        EXPECT_TRUE(session.HasUnsavedEdits());
        EXPECT_THAT(session.Document().Text(), HasSubstr(R"("value": 75)"));
        // The old text must be complete, so a failed save may not have emptied or cut the file
        // before running out of room.
        EXPECT_EQ(ReadText(file), kLevel);
        // Makes the disk writable again before it goes out of scope at the end of the pass.
        if (readOnly) disk.SetReadOnly(false);
    }
}

} // namespace
