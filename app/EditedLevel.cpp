/*
 * Keeps a running game in step with a level document being edited. Each change of the document
 * hands the scene manager a new copy, closes the open scenes and starts the game again on that
 * level. Loading takes several frames, so AfterFrame has to be called after each one: it notices
 * when the level is there, binds its objects to the edit session and raises the rebuilt event. The
 * ready flag is false while a load is under way, and a change arriving then is only noted and
 * carried out when the load ends.
 */
#include "EditedLevel.h"

#include "GameSession.h"

#include <charconv>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Game/GameStartup.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "level_list_builder/LevelListBuilder.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "platform/core/Application.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/SceneManager.h"
#include "platform/di/SceneLoader.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"

namespace Tossmark::App {

namespace {

using Vornkit::Assembly::LevelManagement::AbstractLevelManagementController;

std::vector<std::string> LevelScenePaths(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = Platform::DataPath::Resolve(dataFolder, GameStartup::LevelSettingsPath);
    const nlohmann::json settings = Platform::JsonFile::Read(file, GameStartup::LevelSettingsPath);
    std::vector<std::string> paths;
    // A file without "orderedLevels" gives an empty list, which Locate refuses with a message.
    for (const auto& level : settings.value("orderedLevels", nlohmann::json::array())) {
        if (level.is_object() && level.contains("scenePath") && level["scenePath"].is_string())
            paths.push_back(level["scenePath"].get<std::string>());
    }
    return paths;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Compares the files on disk rather than the spelling, so a relative and an absolute path can
    // match. With the error code, a path that does not exist gives false instead of an exception.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

// Reads `level` in one of three ways: empty means the first level, a whole number is a position
// counted from 1, and anything else is the path of a scene file. "3" gives index 2, while "3.json"
// stops the number at the dot and is looked up as a path.
EditedLevel::Location EditedLevel::Locate(const std::filesystem::path& dataFolder, const std::string& level) {
    const std::vector<std::string> paths = LevelScenePaths(dataFolder);
    if (paths.empty())
        throw std::invalid_argument(std::string("the level list ") + GameStartup::LevelSettingsPath + " is empty");
    int index = -1;
    int number = 0;
    const auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), number);
    if (level.empty()) {
        index = 0;
    } else if (error == std::errc() && end == level.data() + level.size()) {
        if (number < 1 || number > static_cast<int>(paths.size()))
            throw std::invalid_argument("there is no level " + level + " (the list has " +
                                        std::to_string(paths.size()) + ")");
        index = number - 1;
    } else {
        // Stops at the first match, so a scene listed twice gives its earlier position.
        for (std::size_t i = 0; i < paths.size() && index < 0; ++i) {
            if (SameFile(level, Platform::DataPath::Resolve(dataFolder, paths[i]))) index = static_cast<int>(i);
        }
        if (index < 0) throw std::invalid_argument("'" + level + "' is not a level scene of the level list");
    }
    const std::string& path = paths[static_cast<std::size_t>(index)];
    return {index, path, Platform::DataPath::Resolve(dataFolder, path)};
}

EditedLevel::EditedLevel(GameSession& game, const Location& location)
    : game_(game), engine_(game.GetEngine()), location_(location), session_(location.file, location.scenePath) {
    changedToken_ = session_.Changed().Subscribe([this] { Rebuild(); });
    // The game has just opened on this level: its first frame loads it, from the document.
    ShowDocument();
}

void EditedLevel::ShowDocument() {
    // The scene manager gets a copy that no later edit alters, so a load under way reads one
    // consistent document. It also means that an edit shows only after another call of this.
    Platform::SceneManager::Of(engine_).SetEditedScene(
        location_.scenePath, std::make_shared<const nlohmann::json>(session_.Document().Value()));
}

EditedLevel::~EditedLevel() {
    // Unsubscribed first, so that no change can call Rebuild on an object being destroyed.
    session_.Changed().Unsubscribe(changedToken_);
    Platform::SceneManager::Of(engine_).SetEditedScene(location_.scenePath, nullptr);
}

GameController* EditedLevel::CurrentGame() const {
    GameController* game = Platform::SceneManager::Of(engine_).FindComponent<GameController>();
    // The game being closed can still be found for some frames after a rebuild; it counts as no
    // game, or AfterFrame would bind objects that are about to go.
    return game == staleGame_.Get() ? nullptr : game;
}

void EditedLevel::Rebuild() {
    // A game still opening would be closed under its level's feet: it opens again once it is done.
    if (!ready_) {
        // A flag and not a count: ten edits during one load lead to a single further rebuild,
        // which shows the latest document.
        rebuildWanted_ = true;
        return;
    }
    rebuildWanted_ = false;
    auto& scenes = Platform::SceneManager::Of(engine_);
    ShowDocument();
    ready_ = false;
    playing_ = false;
    // The bound objects belong to scenes that close below, so the session lets go of them first.
    session_.BindObjects({});
    // The game opens again on this level, as its restart key does: every scene closes and the game
    // scene loads the level at the saved position.
    Platform::KeyValueStore& store = Platform::KeyValueStore::Of(engine_);
    // The index counts from 0 and the progression is one more: index 4 stores 4 and 5.
    store.SetInt(AbstractLevelManagementController::LevelIndexKey, location_.levelIndex);
    store.SetInt(AbstractLevelManagementController::LevelProgressionKey, location_.levelIndex + 1);
    // Remembered before the scenes close, so that CurrentGame can tell the old game from the new
    // one.
    staleGame_ = scenes.FindComponent<GameController>();
    // Collected first, so the engine's own list is not being walked while scenes are told to
    // unload. Those already unloading are left out.
    std::vector<Platform::Scene*> open;
    for (const auto& scene : engine_.Scenes()) {
        if (!scene->IsUnloading()) open.push_back(scene.get());
    }
    for (Platform::Scene* scene : open) scenes.UnloadSceneAsync(*scene);
    Platform::SceneLoader(engine_, {}).LoadSceneAsync(Platform::SceneManager::SceneNameOf(scenes.BuildList().at(0)));
}

void EditedLevel::AfterFrame() {
    // Tried again each frame until the button has been pressed, since the main screen may take a
    // while to appear.
    if (ready_ && playing_ && !playPressed_) PressPlayWhenShown();
    if (ready_) return;
    GameController* game = CurrentGame();
    LevelController* level = game == nullptr ? nullptr : game->Level();
    if (level == nullptr) return;
    Platform::Scene& scene = level->Owner().GetScene();
    // Set even when the wrong level turns up: the load is over, and the next edit must be able to
    // rebuild at once.
    ready_ = true;
    if (scene.Name() != Platform::SceneManager::SceneNameOf(location_.scenePath)) {
        // The edited document did not build (the game has logged why and gone on to the next
        // level): nothing is bound until an edit or an undo mends it.
        problem_ = "the level does not build as edited (see the log); undo or mend the edit";
        session_.BindObjects({});
        if (rebuildWanted_) Rebuild();
        return;
    }
    problem_.clear();
    std::vector<Platform::SceneObject*> roots;
    for (const auto& root : scene.Roots()) roots.push_back(root.get());
    session_.BindObjects(roots);
    // These objects are already out of date, so the rebuilt event waits for the load that includes
    // the pending edit.
    if (rebuildWanted_) {
        Rebuild();
        return;
    }
    rebuilt_.Raise();
}

void EditedLevel::Save() {
    session_.Save();
    const std::filesystem::path dataFolder = engine_.GetApplication().DataFolder();
    // The list is built after the scene is saved, so the data folder it is given already holds the
    // edit.
    Tools::LevelListBuilder::Build(Platform::DataPath::Resolve(dataFolder, GameStartup::LevelSettingsPath), dataFolder);
}

// Only records the wish to play; AfterFrame presses the button. Returns false while a level is
// loading or a play is already on.
bool EditedLevel::Play() {
    if (!ready_ || playing_) return false;
    playing_ = true;
    playPressed_ = false;
    return true;
}

void EditedLevel::PressPlayWhenShown() {
    // The main screen's own button, once the screen is up and listening to it.
    auto* screen = Platform::SceneManager::Of(engine_).FindComponent<Brindle::MainScreenController>(true);
    Platform::Button* play = screen == nullptr ? nullptr : screen->PlayButton();
    if (play == nullptr || !screen->Owner().ActiveInHierarchy() || !screen->IsShowing() || screen->IsAnimating())
        return;
    // Set before the click is raised, so that AfterFrame does not press a second time.
    playPressed_ = true;
    play->Clicked().Raise();
}

void EditedLevel::StopPlaying() {
    if (!playing_) return;
    // The level may be between two loads (won, lost): it opens again as soon as one has loaded.
    ready_ = CurrentGame() != nullptr && CurrentGame()->Level() != nullptr;
    Rebuild();
}

} // namespace Tossmark::App
