#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "EditedLevel.h"
#include "EditorSceneView.h"
#include "GameSession.h"

namespace Platform {
class ComponentFields;
class ImGuiEditorPanels;
class SdlApplicationEvents;
class SdlGlWindow;
class SdlTouchSource;
} // namespace Platform

namespace Tossmark::App {

// The level editor in an open window: the game running on the edited level (its scene built from
// the edited document), the editor's panels over it with the scene view between them, and, while the level is played
// from the editor, the window's touches and mouse going to the game. Saved data goes to the --data-dir folder, or to a
// folder of its own that is removed afterwards, so that playing in the editor leaves the player's progress alone. The
// window must outlive it.
class EditorGame {
public:
    // Throws std::invalid_argument when options.editLevel names no level, DataFileError for a file
    // that cannot be read.
    EditorGame(const AppOptions& options, Platform::SdlGlWindow& window);
    ~EditorGame();
    EditorGame(const EditorGame&) = delete;
    EditorGame& operator=(const EditorGame&) = delete;

    // One frame of the game, then the editor's turn.
    void Frame(float dt);

    // Shows the file at `dataPath` in the panels: the edited level's scene, or one of the settings
    // files (SettingsFiles), opened on first use. Throws DataFileError for a file that cannot be read.
    void Open(const std::string& dataPath);
    // The session the panels show now.
    Platform::EditorSession& Current() { return *current_; }
    static const std::vector<std::string>& SettingsFiles();
    // Some open file (the level, a settings file) has edits that are not saved.
    bool HasUnsavedEdits() const;

    GameSession& Game() { return *game_; }
    EditedLevel& Level() { return *level_; }
    Platform::ImGuiEditorPanels& Panels() { return *panels_; }
    Platform::ComponentFields& Fields() { return *fields_; }
    EditorSceneView& SceneView() { return *sceneView_; }

private:
    static std::filesystem::path DataFolderFor(const AppOptions& options, std::filesystem::path& ownFolder);
    void RouteTouches();
    void Save();
    void DescribeSettingsRecords();

    Platform::SdlGlWindow& window_;
    std::filesystem::path ownDataFolder_;
    Platform::SdlTouchSource* touches_ = nullptr;
    bool touchesRouted_ = false;
    bool canvasesKnown_ = false;
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<Platform::ComponentFields> fields_;
    std::unique_ptr<EditedLevel> level_;
    std::map<std::string, std::unique_ptr<Platform::EditorSession>> settings_; // by data path
    Platform::EditorSession* current_ = nullptr;
    std::unique_ptr<Platform::ImGuiEditorPanels> panels_;
    std::unique_ptr<Platform::SdlApplicationEvents> lifecycle_;
    std::unique_ptr<EditorSceneView> sceneView_;
};

} // namespace Tossmark::App
