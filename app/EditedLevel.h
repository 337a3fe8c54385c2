#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/editor/EditorSession.h"
#include "platform/events/Event.h"

namespace Platform {
class Engine;
}
namespace Tossmark {
class GameController;
}

namespace Tossmark::App {

class GameSession;

// A level of the game open in the editor, shown by the running game: the level's file in an
// EditorSession, and the game showing the document as it is now. After every edit (or undo, redo)
// the game is opened again on that level, its scene built from the edited document rather than the
// file, and the new live objects are bound to the session once the level has loaded; Rebuilt is
// raised then. Play starts the level with the game's rules (the main screen's Play button); Stop
// opens it again for editing, with the edits and the selection as they were.
class EditedLevel {
public:
    // Where a level is: its position in the level list and its scene's data path and file.
    struct Location {
        int levelIndex = 0;
        std::string scenePath;
        std::filesystem::path file;
    };
    // `level`: a level number (1 = the first of the list) or a level scene's file; empty: the first.
    // Throws std::invalid_argument naming `level` when the list has no such level.
    static Location Locate(const std::filesystem::path& dataFolder, const std::string& level);

    // Opens the level's file and shows it in `game`, whose data folder holds it.
    EditedLevel(GameSession& game, const Location& location);
    ~EditedLevel();
    EditedLevel(const EditedLevel&) = delete;
    EditedLevel& operator=(const EditedLevel&) = delete;

    Platform::EditorSession& Session() { return session_; }
    const Location& Where() const { return location_; }

    // After each frame of the game: binds the live objects when a rebuild has loaded.
    void AfterFrame();
    // The document's live objects are built and bound (false while the game opens the level again).
    bool IsReady() const { return ready_; }
    Platform::Event<>& Rebuilt() { return rebuilt_; }
    // Why the document as edited shows no level (it does not build); empty when it does.
    const std::string& Problem() const { return problem_; }

    // Saves the file, then brings the level list up to date with the level folders. A failure
    // throws std::runtime_error (naming the file) and the edits stay unsaved.
    void Save();

    // Starts the shown level with the main screen's Play button, as soon as that screen is up;
    // false while the level is not ready or already playing.
    bool Play();
    bool IsPlaying() const { return playing_; }
    // Back to editing: the level is opened again from the document.
    void StopPlaying();

private:
    void Rebuild();
    void ShowDocument();
    void PressPlayWhenShown();
    GameController* CurrentGame() const;

    GameSession& game_;
    Platform::Engine& engine_;
    Location location_;
    Platform::EditorSession session_;
    Platform::EventToken changedToken_;
    Platform::Ref<GameController> staleGame_;
    bool ready_ = false;
    bool playing_ = false;
    bool rebuildWanted_ = false;
    bool playPressed_ = false;
    std::string problem_;
    Platform::Event<> rebuilt_;
};

} // namespace Tossmark::App
