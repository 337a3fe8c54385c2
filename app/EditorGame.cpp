/*
 * Runs the level editor in a window by joining the running game, the edited level, the panels and
 * the scene view. The constructor locates the level, starts the game on it and then builds the
 * editor's parts on top. Frame runs the game first, then lets the level, the scene view and the
 * touch routing react to the result. Open points current_ at the session the panels show, and Save
 * follows that pointer. The window belongs to the caller, so the destructor takes back what was
 * registered with it before the parts go.
 */
#include "EditorGame.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <SDL2/SDL.h>

#include "_Game/Scripts/Game/GameStartup.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/ImGuiEditorPanels.h"
#include "platform/backends/sdl_gl/SdlApplicationEvents.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/backends/sdl_gl/SdlTouchSource.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/editor/ComponentFields.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSettings.h"

namespace Tossmark::App {

namespace {

// Serves both as the folder searched under the data folder and as the prefix of the data paths
// built from it.
constexpr const char* kTemplateFolder = "_Game/Prefabs";

// The templates the editor adds objects from, as the level files use them.
const std::vector<std::pair<std::string, std::string>> kTemplates = {
    {"_Game/Prefabs/TableZone.json", "Zone"},
    {"_Game/Prefabs/ComputerPlayer.json", "Computer player"},
    {"_Game/Prefabs/Bottle.json", "Bottle"},
};

// The data paths of every template of the game, in name order.
std::vector<std::string> TemplateFiles(const std::filesystem::path& dataFolder) {
    std::vector<std::string> files;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / kTemplateFolder, error)) {
        if (entry.path().extension() == ".json")
            files.push_back(std::string(kTemplateFolder) + "/" + entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sorting keeps the list the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// The order matters: DescribeSettingsRecords takes the first entry as the file that Settings
// reads.
const std::vector<std::string>& EditorGame::SettingsFiles() {
    static const std::vector<std::string> files = {"_Game/Settings/Settings.json", GameStartup::LevelSettingsPath,
                                                   GameStartup::PhysicsSettingsPath};
    return files;
}

// Ties each settings file to the type that reads it. The callbacks run ReadFields on a temporary
// object, so nothing of that object remains; what counts is what the reader meets during the call.
// A new settings file needs an entry here as well as in SettingsFiles.
void EditorGame::DescribeSettingsRecords() {
    fields_->AddRecord(SettingsFiles()[0], [](Platform::FieldReader& reader) { Settings().ReadFields(reader); });
    fields_->AddRecord(GameStartup::LevelSettingsPath, [](Platform::FieldReader& reader) {
        Vornkit::Assembly::LevelManagement::LevelManagementSettings().ReadFields(reader);
    });
    fields_->AddRecord(GameStartup::PhysicsSettingsPath,
                       [](Platform::FieldReader& reader) { Platform::PhysicsSettings().ReadFields(reader); });
}

void EditorGame::Open(const std::string& dataPath) {
    if (dataPath == level_->Where().scenePath) {
        current_ = &level_->Session();
    } else {
        // The session stays in the map after the panels move to another file, so coming back finds
        // its unsaved edits. Holding it by pointer keeps the address in current_ valid as the map
        // grows.
        auto& session = settings_[dataPath];
        if (!session) {
            const std::filesystem::path file =
                Platform::DataPath::Resolve(game_->GetEngine().GetApplication().DataFolder(), dataPath);
            session = std::make_unique<Platform::EditorSession>(file, dataPath);
        }
        current_ = session.get();
    }
    panels_->SetSession(*current_, fields_.get());
}

bool EditorGame::HasUnsavedEdits() const {
    // The level's session belongs to level_ and is not in settings_, so it is asked separately.
    if (level_->Session().HasUnsavedEdits()) return true;
    return std::any_of(settings_.begin(), settings_.end(),
                       [](const auto& entry) { return entry.second->HasUnsavedEdits(); });
}

void EditorGame::Save() {
    // The level goes through EditedLevel, which also updates the level list. Edits in files other
    // than the current one stay unsaved.
    if (current_ == &level_->Session()) {
        level_->Save();
    } else {
        current_->Save();
    }
}

// Fills ownFolder only when it makes a temporary folder. With a given data folder ownFolder stays
// empty, and that is what keeps the destructor from deleting the user's folder.
std::filesystem::path EditorGame::DataFolderFor(const AppOptions& options, std::filesystem::path& ownFolder) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::string pattern = (std::filesystem::temp_directory_path() / "tossmark-editor-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string's own buffer, so pattern holds the
    // real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for the editor's saved data in " +
                                 std::filesystem::temp_directory_path().string());
    ownFolder = pattern;
    return ownFolder;
}

EditorGame::EditorGame(const AppOptions& options, Platform::SdlGlWindow& window) : window_(window) {
    GameSession::Options session;
    session.userDataFolder = DataFolderFor(options, ownDataFolder_);
    session.dataFolder = options.gameDataDir;
    // Without a given seed the editor starts from 1, so runs begin with the same seed.
    session.seed = options.hasSeed ? options.seed : 1;
    session.window = &window_;
    session.installTouchSource = [this](Platform::InputSystem& input) {
        touches_ = &input.UseSource<Platform::SdlTouchSource>(window_.Handle());
    };
    // The level has to be located before the game exists, because its index is one of the options
    // the game starts with.
    const std::filesystem::path dataFolder =
        options.gameDataDir.empty() ? Platform::DataFolderLocator::Find() : options.gameDataDir;
    const EditedLevel::Location location = EditedLevel::Locate(dataFolder, options.editLevel);
    session.startLevelIndex = location.levelIndex;
    game_ = std::make_unique<GameSession>(session);
    Platform::Engine& engine = game_->GetEngine();
    fields_ = std::make_unique<Platform::ComponentFields>(engine);
    level_ = std::make_unique<EditedLevel>(*game_, location);
    current_ = &level_->Session();
    DescribeSettingsRecords();

    Platform::ImGuiEditorPanels::Actions actions;
    // These callbacks look up level_ when they are called and capture this, so the panels must not
    // outlive the editor.
    actions.save = [this] { Save(); };
    actions.play = [this] { level_->Play(); };
    actions.stop = [this] { level_->StopPlaying(); };
    actions.isPlaying = [this] { return level_->IsPlaying(); };
    actions.problem = [this] { return level_->Problem(); };
    actions.templates = kTemplates;
    actions.templateFiles = TemplateFiles(engine.GetApplication().DataFolder());
    // The level's scene comes first, then the settings files; all of them are paths that Open
    // accepts.
    actions.files = {location.scenePath};
    for (const std::string& file : SettingsFiles()) actions.files.push_back(file);
    actions.openFile = [this](const std::string& dataPath) { Open(dataPath); };
    panels_ = std::make_unique<Platform::ImGuiEditorPanels>(engine.GetLog(), window_.Handle(), window_.GlContext(),
                                                            level_->Session(), fields_.get(), std::move(actions));
    lifecycle_ = std::make_unique<Platform::SdlApplicationEvents>(engine, SDL_GetWindowID(window_.Handle()));
    window_.Events().Add(*panels_);
    window_.Events().Add(*lifecycle_);
    window_.AddOverlay(*panels_);
    // After the panels among the sinks: what they keep never reaches the scene.
    sceneView_ = std::make_unique<EditorSceneView>(engine, window_, *panels_, *level_);
}

EditorGame::~EditorGame() {
    // The scene view goes first, since its destructor still uses the window's event list. The
    // touch source, lifecycle and panels are taken off the window while they still exist, and
    // level_ goes before game_ because it holds references into it.
    sceneView_.reset();
    window_.RemoveOverlay(*panels_);
    if (touchesRouted_) window_.Events().Remove(*touches_);
    window_.Events().Remove(*lifecycle_);
    window_.Events().Remove(*panels_);
    game_->Quit();
    panels_.reset();
    lifecycle_.reset();
    level_.reset();
    fields_.reset();
    game_.reset();
    // Removed once the game is gone, as its saved data lives there. The error code keeps a failed
    // removal from throwing out of the destructor.
    if (!ownDataFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownDataFolder_, ignored);
    }
}

void EditorGame::RouteTouches() {
    // While editing, the pointer belongs to the editor (the panels, the scene view); while playing,
    // to the game.
    const bool wanted = level_->IsPlaying() && touches_ != nullptr;
    // The first call must pass even when nothing changes: wanted and touchesRouted_ both start
    // false, and without canvasesKnown_ the game's canvases would not be hidden before the first
    // play.
    if (wanted == touchesRouted_ && canvasesKnown_) return;
    canvasesKnown_ = true;
    if (wanted && !touchesRouted_) {
        window_.Events().Add(*touches_);
    } else if (!wanted && touchesRouted_) {
        window_.Events().Remove(*touches_);
    }
    touchesRouted_ = wanted;
    // The game's screens show while it is played, not over the level being edited.
    game_->GetEngine().GetSystem<Platform::GlRenderer>().SetCanvasesShown(wanted);
}

// The order matters: the level may bind rebuilt objects in its turn, and the scene view and the
// routing then read its state for this same frame.
void EditorGame::Frame(float dt) {
    game_->Frame(dt);
    level_->AfterFrame();
    sceneView_->AfterFrame();
    RouteTouches();
}

} // namespace Tossmark::App
