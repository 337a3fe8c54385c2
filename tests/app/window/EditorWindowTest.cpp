#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "DisplayRequirement.h"
#include "EditorGame.h"
#include "ParsedJson.h"
#include "QueuedWindowEvents.h"
#include "SmallDisk.h"
#include "SystemAllocationScope.h"
#include "TempFolder.h"
#include "TextFiles.h"
#include "WindowedGame.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "platform/backends/sdl_gl/ImGuiEditorPanels.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/services/DebugOptionsRegistry.h"

namespace AppTests {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using TestSupport::ChangedLines;
using TestSupport::ReadText;

// The editor on the real game in a window on the X display, driven by SDL mouse and key events
// pushed into the window's event path, on a copy of the game's data that saving writes to.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TOSSMARK_REQUIRE_DISPLAY();
        TestSupport::SystemAllocationScope systemAllocations;
        TestSupport::CopyGameData(data_);
        Platform::SdlGlWindowOptions options;
        options.videoDriver = "x11";
        options.vsync = false;
        options.width = 1024;
        options.height = 768;
        options.x = 0;
        options.y = 0;
        window_.Open(options);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app_.edit = true;
        app_.editLevel = "1";
        app_.dataDir = temp_.Path() / "user";
        app_.gameDataDir = data_;
        app_.seed = 9;
        app_.hasSeed = true;
        editor_ = std::make_unique<Tossmark::App::EditorGame>(app_, window_);
        ASSERT_TRUE(FrameUntil([this] { return editor_->Level().IsReady(); }));
        Frame();
    }
    void TearDown() override { editor_.reset(); }

    void Frame() {
        DispatchQueuedWindowEvents(window_);
        editor_->Frame(1.0f / 60.0f);
        window_.DrawOverlays();
        last_ = window_.ReadPixels();
        window_.Present();
    }
    bool FrameUntil(const std::function<bool()>& done, int frames = 900) {
        return RunFramesUntil([this] { Frame(); }, done, frames);
    }

    void PushMouse(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        const Uint32 window = SDL_GetWindowID(window_.Handle());
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window;
            event.motion.x = static_cast<Sint32>(x);
            event.motion.y = static_cast<Sint32>(y);
        } else {
            event.button.windowID = window;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(x);
            event.button.y = static_cast<Sint32>(y);
        }
        SDL_PushEvent(&event);
    }
    // Moves there, presses and releases, a frame for each, as a hand on a mouse would.
    void ClickAt(float x, float y) {
        PushMouse(SDL_MOUSEMOTION, x, y);
        Frame();
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        Frame();
        Frame();
    }
    // Clicks the item the panels drew as `id`, at `along` of its width.
    void Click(const std::string& id, float along = 0.5f) {
        const auto rect = editor_->Panels().ItemRect(id);
        ASSERT_TRUE(rect.has_value()) << id << " is not drawn";
        ClickAt(rect->x + rect->width * along, rect->y + rect->height * 0.5f);
    }
    void PushKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window_.Handle());
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            event.key.keysym.scancode = scancode;
            event.key.keysym.mod = mod;
            SDL_PushEvent(&event);
            Frame();
        }
    }
    void Type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(window_.Handle());
        std::snprintf(event.text.text, sizeof(event.text.text), "%s", text);
        SDL_PushEvent(&event);
        Frame();
    }

    Platform::EditorSession& Session() { return editor_->Level().Session(); }
    std::string PointerOf(const std::string& name) {
        for (const auto& entry : Session().Objects().Entries()) {
            if (entry.object.Get() != nullptr && entry.object.Get()->Name() == name) return entry.pointer;
        }
        ADD_FAILURE() << "no object " << name;
        return {};
    }
    int LiveValue() {
        Platform::SceneObject* zone = Session().Selected();
        return zone == nullptr ? -1 : zone->GetComponent<Tossmark::TableValueView>()->Value();
    }
    Tossmark::LevelController* Level() {
        auto* game = Platform::SceneManager::Of(editor_->Game().GetEngine()).FindComponent<Tossmark::GameController>();
        return game == nullptr ? nullptr : game->Level();
    }
    // With TOSSMARK_EDITOR_SHOTS set, the picture now is kept there under `name`.
    void Keep(const char* name) {
        if (const char* folder = std::getenv("TOSSMARK_EDITOR_SHOTS"))
            last_.SavePng(std::filesystem::path(folder) / name);
    }

    TestSupport::TempFolder temp_;
    std::filesystem::path data_ = temp_.Path() / "data";
    Tossmark::App::AppOptions app_;
    Platform::SdlGlWindow window_;
    std::unique_ptr<Tossmark::App::EditorGame> editor_;
    Platform::Screenshot last_;
};

// A designer's round: pick a zone in the hierarchy, type its new value into the inspector, undo
// with Ctrl+Z, redo from the Edit menu, save from the File menu. The saved file differs from the
// shipped one in that value's line alone; playing from the editor and coming back keeps the edit.
TEST_F(EditorWindowTest, AZoneValueEditedInTheInspectorIsUndoneRedoneSavedAndKeptThroughPlay) {
    const std::string zone = PointerOf("Zone 0 ($10)");
    const std::string original = ReadText(data_ / "_Game/Scenes/Levels/Level01.json");
    Click("hierarchy:" + zone);
    ASSERT_EQ(Session().SelectedPointer(), zone);
    Keep("editor-selected.png");

    const std::string value = "field:" + zone + "/components/1/fields/value";
    Click(value, 0.3f);
    PushKey(SDLK_END, SDL_SCANCODE_END);
    for (int i = 0; i < 4; ++i) PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    // Typed key by key, written once, when the field is confirmed: one undo step.
    Type("3");
    Type("5");
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(FrameUntil([this] { return editor_->Level().IsReady(); }));
    EXPECT_EQ(LiveValue(), 35) << "the level was not built again with the new value";
    Keep("editor-edited.png");

    PushKey(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL);
    ASSERT_TRUE(FrameUntil([this] { return editor_->Level().IsReady(); }));
    EXPECT_EQ(LiveValue(), 10);
    Click("menu:Edit");
    Click("menu:Redo");
    ASSERT_TRUE(FrameUntil([this] { return editor_->Level().IsReady(); }));
    EXPECT_EQ(LiveValue(), 35);

    Click("menu:File");
    Click("menu:Save");
    EXPECT_EQ(editor_->Panels().SaveError(), "");
    const std::string saved = ReadText(data_ / "_Game/Scenes/Levels/Level01.json");
    EXPECT_THAT(ChangedLines(original, saved),
                ElementsAre(HasSubstr(R"("fields": {"isNextStep": false, "value": 35})")));
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), std::count(original.begin(), original.end(), '\n'));

    Click("menu:Play");
    ASSERT_TRUE(FrameUntil([this] { return Level() != nullptr && Level()->IsActivated(); }, 600))
        << "Play did not start the level";
    Keep("editor-playing.png");
    EXPECT_EQ(LiveValue(), 35);
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(FrameUntil([this] { return !editor_->Level().IsPlaying() && editor_->Level().IsReady(); }));
    EXPECT_FALSE(Level()->IsActivated());
    EXPECT_EQ(Session().SelectedPointer(), zone);
    EXPECT_EQ(LiveValue(), 35);
    EXPECT_TRUE(Session().History().CanUndo());
}

// A save that fails (the levels' disk made read-only) is shown in the editor, names the file and
// keeps the edit for a later save.
TEST_F(EditorWindowTest, AFailedSaveIsShownAndTheEditStays) {
    TestSupport::SmallDisk disk(2 * 1024 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::filesystem::path levels = data_ / "_Game/Scenes/Levels";
    std::filesystem::copy(levels, disk.Path(), std::filesystem::copy_options::recursive);
    // The level file now lives on the small disk: the editor opened it there.
    editor_.reset();
    std::filesystem::remove_all(levels);
    std::filesystem::create_directory_symlink(disk.Path(), levels);
    editor_ = std::make_unique<Tossmark::App::EditorGame>(app_, window_);
    ASSERT_TRUE(FrameUntil([this] { return editor_->Level().IsReady(); }));
    Session().SetValue(PointerOf("Zone 0 ($10)") + "/components/1/fields/value", *TestSupport::ParsedJson("20"),
                       "value");
    ASSERT_TRUE(disk.SetReadOnly(true));
    Click("menu:File");
    Click("menu:Save");
    disk.SetReadOnly(false);
    EXPECT_THAT(editor_->Panels().SaveError(), HasSubstr("Level01.json"));
    EXPECT_TRUE(Session().HasUnsavedEdits());
    Keep("editor-save-failed.png");
    editor_.reset();
}

// The game's settings opened from the File menu: a field typed into the inspector and saved is the
// one line that changes in the settings file.
TEST_F(EditorWindowTest, ASettingsFieldIsEditedInTheSameInspectorAndSavedAsItsLineAlone) {
    const std::filesystem::path file = data_ / "_Game/Settings/Settings.json";
    const std::string original = ReadText(file);
    Click("menu:File");
    Click("menu:_Game/Settings/Settings.json");
    ASSERT_EQ(editor_->Current().DisplayName(), "_Game/Settings/Settings.json");
    Click("field:/levelSteps", 0.3f);
    PushKey(SDLK_END, SDL_SCANCODE_END);
    for (int i = 0; i < 3; ++i) PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    Type("4");
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    Keep("editor-settings.png");
    PushKey(SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL);
    EXPECT_EQ(editor_->Panels().SaveError(), "");
    EXPECT_THAT(ChangedLines(original, ReadText(file)), ElementsAre(R"(  "levelSteps": 4,)"));
    // The level's own edits are untouched by it.
    EXPECT_FALSE(Session().HasUnsavedEdits());
}

// The debug panel's "Edit level" on the game in the window: the window's run stops the game and
// opens the editor on the level that was loaded.
TEST_F(EditorWindowTest, TheDebugPanelsEditLevelOpensTheEditorOnTheLoadedLevel) {
    editor_.reset();
    Tossmark::App::AppOptions play = app_;
    play.edit = false;
    std::filesystem::path file;
    {
        Tossmark::App::WindowedGame game(play, window_);
        for (int frame = 0; frame < 600 && game.LoadedLevelFile().empty(); ++frame) {
            game.Game().Frame(1.0f / 60.0f);
            window_.Present();
        }
        EXPECT_FALSE(game.EditRequested());
        Platform::DebugOptionsRegistry::Of(game.Game().GetEngine()).Run("EditLevel");
        EXPECT_TRUE(game.EditRequested());
        file = game.LoadedLevelFile();
    }
    EXPECT_EQ(file.filename(), "Level01.json");
    app_.editLevel = file.string();
    editor_ = std::make_unique<Tossmark::App::EditorGame>(app_, window_);
    ASSERT_TRUE(FrameUntil([this] { return editor_->Level().IsReady(); }));
    EXPECT_EQ(editor_->Level().Where().scenePath, "_Game/Scenes/Levels/Level01.json");
}

} // namespace
} // namespace AppTests
