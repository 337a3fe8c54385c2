#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <nlohmann/json_fwd.hpp>

#include "platform/backends/sdl_gl/ISdlEventSink.h"
#include "platform/backends/sdl_gl/ISdlOverlay.h"
#include "platform/editor/TransformPose.h"
#include "platform/math/Rect.h"

struct ImGuiContext;

namespace Platform {

class EditorSession;
class ComponentFields;
class Log;
struct FieldDescription;

// The editor's panels over the scene, drawn with Dear ImGui: a menu bar (save, undo, redo, add from
// a template, duplicate, delete, play), the hierarchy of the edited file's objects (click to select)
// and the inspector of the selected object (name, active flag, transform, each component's fields
// with an editor for its kind). Edits go to the EditorSession once they are done (a drag released,
// a text field left or confirmed), each as one undo step; a drag previews on the live object.
//
// Ctrl+Z undoes, Ctrl+Y (or Ctrl+Shift+Z) redoes, Ctrl+S saves, unless a text field is being typed
// in. While playing only a "Stop" button shows, and Escape stops too.
//
// Pointer events over a panel belong to the panels; the rest go on to the scene view. The pointer
// is fed to Dear ImGui from the events seen, as the debug panel does. One Dear ImGui user per
// process at a time: this replaces the debug panel while it lives.
class ImGuiEditorPanels final : public ISdlEventSink, public ISdlOverlay {
public:
    // What the panels ask of the host: the game-side actions.
    struct Actions {
        // Saves (the file and what depends on it); throws with the reason when it fails.
        std::function<void()> save;
        std::function<void()> play;
        std::function<void()> stop;
        std::function<bool()> isPlaying;
        // A problem to show in the menu bar (empty: none).
        std::function<std::string()> problem;
        // The templates objects can be added from ("_Game/Prefabs/TableZone.json"), and a label each.
        std::vector<std::pair<std::string, std::string>> templates;
        // Every template file, for the pickers of template references.
        std::vector<std::string> templateFiles;
        // The files that can be shown (data paths: the level, the settings), and how to show one.
        std::vector<std::string> files;
        std::function<void(const std::string&)> openFile;
    };

    ImGuiEditorPanels(Log& log, SDL_Window* window, SDL_GLContext context, EditorSession& session,
                      ComponentFields* fields, Actions actions);
    ~ImGuiEditorPanels() override;
    ImGuiEditorPanels(const ImGuiEditorPanels&) = delete;
    ImGuiEditorPanels& operator=(const ImGuiEditorPanels&) = delete;

    // Another file in the panels (the settings): the session must outlive its use.
    void SetSession(EditorSession& session, ComponentFields* fields);

    bool OnSdlEvent(const SDL_Event& event) override;
    void DrawOverlay(int width, int height) override;

    // Drawn inside the panels' Dear ImGui frame before the panels, with the scene view's area (in
    // window points, y down): the scene view's handles and guides.
    void AddSceneDrawer(std::function<void(const Rect& sceneArea)> draw) { sceneDrawers_.push_back(std::move(draw)); }
    // The part of the window the panels leave to the scene, in window points (y down).
    Rect SceneArea() const { return sceneArea_; }
    bool IsOverPanels(float x, float y) const;

    // The message of the last failed save (empty after a good one).
    const std::string& SaveError() const { return saveError_; }
    // Where an item was in the last frame drawn (window points, y down): "hierarchy:<pointer>",
    // "field:<pointer>" for a field's editor, "menu:<label>" for a menu or a button of the bar.
    std::optional<Rect> ItemRect(const std::string& id) const;
    float Scale() const { return scale_; }

private:
    struct Pointer {
        float x = -1.0e6f;
        float y = -1.0e6f;
        bool down = false;
        bool pressed = false; // went down since the last frame
    };
    // A field being edited: its value is kept here while the editor is active, and written when done.
    struct PendingValue;

    bool OnMouseButton(const SDL_MouseButtonEvent& event);
    bool OnKey(const SDL_Event& event);
    void FeedPointer();
    void Defer(std::function<void()> edit) { deferred_.push_back(std::move(edit)); }
    void RunDeferred();
    void Remember(const std::string& id);

    void DrawMenuBar();
    void DrawPlayBar();
    void DrawHierarchy(const Rect& area);
    void DrawInspector(const Rect& area);
    void DrawObjectHeader(const std::string& pointer, const nlohmann::json& object);
    void DrawTransform(const std::string& pointer, const nlohmann::json& object);
    void DrawComponent(const std::string& pointer, const nlohmann::json& component);
    void DrawRecord(const std::string& pointer, const nlohmann::json& record, const std::string& typeName);
    void DrawField(const std::string& pointer, const std::string& label, const nlohmann::json* value,
                   const FieldDescription* description);
    void DrawNested(const std::string& pointer, const std::string& label, const nlohmann::json* value,
                    const FieldDescription& description);
    void DrawJsonValue(const std::string& pointer, const std::string& label, const nlohmann::json& value);
    // Writes `value` at `pointer` once the item just drawn is no longer being edited.
    void Commit(const std::string& pointer, nlohmann::json value, bool changed);
    void Try(const std::function<void()>& edit);
    // The paths of names of the file's objects, as references write them.
    std::vector<std::string> ObjectPaths() const;
    // A combo of `choices` (and `none`, when given, for an empty choice); the new choice, if made.
    static std::optional<std::string> Pick(const std::string& label, const std::string& current,
                                           const std::vector<std::string>& choices, const char* none);
    void SaveNow();

    Log& log_;
    SDL_Window* window_;
    ImGuiContext* context_ = nullptr;
    EditorSession* session_;
    ComponentFields* fields_;
    Actions actions_;
    float scale_ = 1.0f;

    Pointer pointer_;
    bool mouseCaptured_ = false;
    std::vector<std::function<void(const Rect&)>> sceneDrawers_;
    std::vector<std::function<void()>> deferred_;
    std::unique_ptr<PendingValue> pending_; // held by pointer so that this header needs no json.hpp
    TransformPose dragStart_;               // the pose when a drag of the transform's fields began
    Rect sceneArea_;
    std::vector<Rect> panelRects_;
    std::map<std::string, Rect> itemRects_;
    std::string saveError_;
    std::string status_;
    // The document as last parsed, and the text it was parsed from.
    std::string parsedText_;
    std::unique_ptr<nlohmann::json> parsed_;
};

} // namespace Platform
