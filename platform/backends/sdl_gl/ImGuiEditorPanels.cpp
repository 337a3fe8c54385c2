/*
 * Draws the editor's menu bar, object tree and inspector with Dear ImGui around the scene area,
 * and turns input into edits of an EditorSession. OnSdlEvent records the pointer and keys between
 * frames; DrawOverlay feeds the pointer in, draws from a parsed copy of the document and runs the
 * queued edits last. Document changes wait in that queue because drawing holds references into the
 * document and its objects. Field edits travel from DrawField through Commit, where pending_ holds
 * a value still being typed or dragged. The rectangles of the last drawn frame decide which mouse
 * events the panels keep.
 */
#include "platform/backends/sdl_gl/ImGuiEditorPanels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <exception>

#include <SDL2/SDL_touch.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <nlohmann/json.hpp>

#include "platform/backends/sdl_gl/ImGuiContextSetup.h"
#include "platform/backends/sdl_gl/SdlDisplay.h"
#include "platform/core/FieldDescription.h"
#include "platform/core/JsonLayoutDocument.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/editor/ComponentFields.h"
#include "platform/editor/EditorSession.h"
#include "platform/editor/TransformPose.h"
#include "platform/math/Color.h"
#include "platform/math/Euler.h"

namespace Platform {

namespace {

constexpr float kReferencePointsPerInch = 96.0f;
constexpr float kFontPixels = 13.0f;
constexpr float kHierarchyWidth = 260.0f;
constexpr float kInspectorWidth = 340.0f;
constexpr float kIndentPerLevel = 14.0f;

#if defined(IMGUI_IMPL_OPENGL_ES3)
// The shader version line must match the kind of GL context the OpenGL backend was built for.
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif

// Reads the item submitted last, so it must be called before another widget is drawn.
Rect LastItemRect() {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    return Rect::FromMinMax({min.x, min.y}, {max.x, max.y});
}

// Valid only between a window's Begin and End, since it asks for the current window.
Rect WindowRect() {
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    return {position.x, position.y, size.x, size.y};
}

// Both bounds are inclusive; an array with a single non-number element fails.
bool IsNumberArray(const nlohmann::json& value, std::size_t minimum, std::size_t maximum) {
    if (!value.is_array() || value.size() < minimum || value.size() > maximum) return false;
    return std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); });
}

bool IsHexColor(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    // Seven characters leave room for three two-digit channels after the '#', nine for a fourth,
    // alpha.
    return (text.size() == 7 || text.size() == 9) && text[0] == '#';
}

// Channels that the text leaves out stay at 1. For "#FF8000" the loop reads FF, 80 and 00 and
// stops at i = 3, since 7 < 6 fails, giving 1, about 0.502, 0 and an alpha of 1.
ImVec4 ColorOf(const std::string& hex) {
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < hex.size() - 1 && i < 4; ++i)
        channels[i] = static_cast<float>(std::stoi(hex.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string HexOf(const ImVec4& color) { return Color(color.x, color.y, color.z, color.w).ToHex(); }

nlohmann::json Floats(const float* values, std::size_t count) {
    nlohmann::json array = nlohmann::json::array();
    // Uses the same number conversion as single floats in DrawField, so both kinds of field are
    // written alike.
    for (std::size_t i = 0; i < count; ++i) array.push_back(JsonLayoutDocument::Number(values[i]));
    return array;
}

// Template files are named by their data path under the templates folder.
bool IsTemplatePath(const nlohmann::json& value) {
    // Both ends must match, so "_Game/Prefabs/Door.json" gets a file picker in DrawField while
    // other strings get a text box.
    return value.is_string() && value.get_ref<const std::string&>().starts_with("_Game/Prefabs/") &&
           value.get_ref<const std::string&>().ends_with(".json");
}

// The kind of a field that no reader describes, from its value in the file.
FieldDescription::Kind KindOf(const nlohmann::json& value) {
    using Kind = FieldDescription::Kind;
    if (value.is_boolean()) return Kind::Bool;
    // Integers must be tested before numbers, because is_number() is true for them too and they
    // would get the float editor.
    if (value.is_number_integer()) return Kind::Integer;
    if (value.is_number()) return Kind::Number;
    // A hex colour is also a string, so this test has to come before the Text one.
    if (IsHexColor(value)) return Kind::Color;
    if (value.is_string()) return Kind::Text;
    if (IsNumberArray(value, 2, 2)) return Kind::Vec2;
    if (IsNumberArray(value, 3, 3)) return Kind::Vec3;
    if (IsNumberArray(value, 4, 4)) return Kind::Vec4;
    if (value.is_object() && value.contains("ref")) return Kind::ObjectReference;
    return Kind::Json;
}

// Escapes a key for use as one step of a JSON pointer, where '/' separates steps and '~' starts an
// escape. Going character by character keeps the escapes themselves from being escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string Escaped(const std::string& key) {
    std::string out;
    for (const char c : key) out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

} // namespace

// The one edit in progress: the JSON pointer of the field and the value its widget last produced,
// not yet written to the session.
struct ImGuiEditorPanels::PendingValue {
    std::string pointer;
    nlohmann::json value;
};

ImGuiEditorPanels::ImGuiEditorPanels(Log& log, SDL_Window* window, SDL_GLContext context, EditorSession& session,
                                     ComponentFields* fields, Actions actions)
    : log_(log),
      window_(window),
      session_(&session),
      fields_(fields),
      actions_(std::move(actions)),
      parsed_(std::make_unique<nlohmann::json>()) {
    // Has to come first: the style, font and backend calls below act on the current context.
    context_ = CreateQuietImGuiContext();
    ImGuiIO& io = ImGui::GetIO();
    // Points per inch relative to 96, never below 1: 288 dots per inch at a pixel scale of 2 is
    // 144 points per inch, so 1.5.
    scale_ = std::max(1.0f, SdlDisplayDpi(window) / SdlPixelScale(window) / kReferencePointsPerInch);
    ImGui::GetStyle().ScaleAllSizes(scale_);
    ImFontConfig config;
    // The font is rasterised in real pixels and shrunk back to points by FontGlobalScale, which
    // keeps it sharp on dense displays. With scale_ 1.5 and a pixel scale of 2, glyphs are built
    // at 39 pixels and shown at 19.5 points.
    config.SizePixels = kFontPixels * scale_ * SdlPixelScale(window);
    io.Fonts->AddFontDefault(&config);
    io.FontGlobalScale = 1.0f / SdlPixelScale(window);
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init(kGlslVersion);
}

// Both backends shut down while their context exists and is current. The OpenGL one frees GL
// objects, so the GL context must still be current as well.
ImGuiEditorPanels::~ImGuiEditorPanels() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

// Session and fields are kept by address, so they must outlive their use here or be replaced by
// another call. A half-finished edit is dropped, because its pointer refers to the previous
// document.
void ImGuiEditorPanels::SetSession(EditorSession& session, ComponentFields* fields) {
    session_ = &session;
    fields_ = fields;
    pending_.reset();
    parsedText_.clear();
}

// Answers from the last drawn frame; an item that was not drawn then, such as one in a closed
// menu, gives nullopt.
std::optional<Rect> ImGuiEditorPanels::ItemRect(const std::string& id) const {
    const auto it = itemRects_.find(id);
    if (it == itemRects_.end()) return std::nullopt;
    return it->second;
}

bool ImGuiEditorPanels::IsOverPanels(float x, float y) const {
    // Before the first frame there are no rectangles, so no point counts as being over a panel.
    return std::any_of(panelRects_.begin(), panelRects_.end(), [&](const Rect& r) { return r.Contains({x, y}); });
}

// Call it right after the widget it names, since it stores the rectangle of the last item. A
// repeated id overwrites the earlier one.
void ImGuiEditorPanels::Remember(const std::string& id) { itemRects_[id] = LastItemRect(); }

// --- Events ---------------------------------------------------------------------------------------

bool ImGuiEditorPanels::OnSdlEvent(const SDL_Event& event) {
    // Dear ImGui keeps its current context in a global, and another panel may have selected its
    // own since the last call.
    ImGui::SetCurrentContext(context_);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return OnMouseButton(event.button);
        case SDL_MOUSEMOTION:
            // Mouse events that SDL derives from touches are skipped, so they do not move the
            // pointer.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            pointer_.x = static_cast<float>(event.motion.x);
            pointer_.y = static_cast<float>(event.motion.y);
            // Motion is kept only during a press that began on a panel; plain hovering still
            // reaches later sinks.
            return mouseCaptured_;
        case SDL_MOUSEWHEEL:
            if (!IsOverPanels(pointer_.x, pointer_.y)) return false;
            ImGui_ImplSDL2_ProcessEvent(&event);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return OnKey(event);
        case SDL_WINDOWEVENT:
            ImGui_ImplSDL2_ProcessEvent(&event);
            return false;
        default:
            return false;
    }
}

// Decides at the press who owns the left button until its release. The release returns the owner
// chosen then, so a drag that starts on a panel and ends over the scene does not give the scene a
// lone button-up, and the reverse holds too.
bool ImGuiEditorPanels::OnMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return false;
    pointer_.x = static_cast<float>(event.x);
    pointer_.y = static_cast<float>(event.y);
    // Other buttons are not fed to the panels, yet are consumed over them so that the scene behind
    // does not react.
    if (event.button != SDL_BUTTON_LEFT) return IsOverPanels(pointer_.x, pointer_.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseCaptured_ = IsOverPanels(pointer_.x, pointer_.y);
        pointer_.down = true;
        // Remembered apart from down, so that a click finished between two frames is not lost;
        // FeedPointer clears it.
        pointer_.pressed = true;
        return mouseCaptured_;
    }
    const bool captured = mouseCaptured_;
    mouseCaptured_ = false;
    pointer_.down = false;
    return captured;
}

// Dear ImGui sees the event before shortcuts are considered. The shortcuts only queue their work,
// which runs at the end of the next DrawOverlay.
bool ImGuiEditorPanels::OnKey(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    if (event.type == SDL_TEXTINPUT) return io.WantTextInput;
    const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
    // Saving takes the field being typed in along; the other keys are the field's while it is.
    if (event.type == SDL_KEYDOWN && ctrl && event.key.keysym.sym == SDLK_s) {
        Defer([this] { SaveNow(); });
        return true;
    }
    // Key releases end here, and so do presses while a text field has the focus, so Ctrl+Z in a
    // field does not undo a document edit.
    if (event.type != SDL_KEYDOWN || io.WantTextInput) return io.WantTextInput;
    const bool playing = actions_.isPlaying && actions_.isPlaying();
    const SDL_Keycode key = event.key.keysym.sym;
    if (playing) {
        if (key == SDLK_ESCAPE && actions_.stop) {
            Defer(actions_.stop);
            return true;
        }
        // During play the remaining keys are left for the game.
        return false;
    }
    if (!ctrl) return false;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    // Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z both redo.
    if (key == SDLK_z && !shift) {
        Defer([this] { session_->Undo(); });
    } else if (key == SDLK_y || (key == SDLK_z && shift)) {
        Defer([this] { session_->Redo(); });
    } else {
        return false;
    }
    return true;
}

void ImGuiEditorPanels::FeedPointer() {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(pointer_.x, pointer_.y);
    // If press and release both arrive before this frame, down is already false but pressed still
    // reports the button held for one frame. The next frame reports it released, which completes
    // the click.
    io.MouseDown[0] = pointer_.down || pointer_.pressed;
    io.MouseDown[1] = false;
    io.MouseDown[2] = false;
    pointer_.pressed = false;
}

// --- Frame ----------------------------------------------------------------------------------------

void ImGuiEditorPanels::DrawOverlay(int, int) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Comes after the SDL backend's step so that these pointer values replace what it set, and
    // before ImGui::NewFrame, which reads them.
    FeedPointer();
    ImGui::NewFrame();
    // Both lists are rebuilt while drawing, so events that arrive between frames are tested
    // against what is on screen.
    itemRects_.clear();
    panelRects_.clear();
    // The parsed copy is refreshed only when the text differs. It then stays fixed for the frame,
    // so references into it remain valid while the panels draw.
    if (session_->Document().Text() != parsedText_) {
        parsedText_ = session_->Document().Text();
        *parsed_ = session_->Document().Value();
    }
    const ImGuiIO& io = ImGui::GetIO();
    if (actions_.isPlaying && actions_.isPlaying()) {
        // In play mode the scene gets the whole window, and neither the side panels nor the scene
        // drawers run.
        sceneArea_ = {0.0f, 0.0f, io.DisplaySize.x, io.DisplaySize.y};
        DrawPlayBar();
    } else {
        DrawMenuBar();
        const float top = ImGui::GetFrameHeight();
        const float hierarchyWidth = kHierarchyWidth * scale_;
        const float inspectorWidth = kInspectorWidth * scale_;
        const float height = io.DisplaySize.y - top;
        // The scene gets what the side panels leave. At scale 1 a 1280-point window leaves 1280 -
        // 260 - 340 = 680; a window narrower than the two panels gives 0 instead of a negative
        // width.
        sceneArea_ = {hierarchyWidth, top, std::max(0.0f, io.DisplaySize.x - hierarchyWidth - inspectorWidth), height};
        for (const auto& draw : sceneDrawers_) draw(sceneArea_);
        DrawHierarchy({0.0f, top, hierarchyWidth, height});
        DrawInspector({io.DisplaySize.x - inspectorWidth, top, inspectorWidth, height});
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Edits may replace the document or remove objects, so they wait until nothing in this frame
    // refers to those any more.
    RunDeferred();
}

void ImGuiEditorPanels::RunDeferred() {
    std::vector<std::function<void()>> edits;
    // Swapping first means an edit that queues another one adds to the next frame's list instead
    // of growing the vector being walked.
    edits.swap(deferred_);
    // Each edit is guarded on its own, so one that throws does not stop those after it.
    for (const auto& edit : edits) Try(edit);
}

// Runs one queued edit and turns an exception into a status line and a log entry, so a rejected
// edit does not end the editor. An empty function does nothing.
void ImGuiEditorPanels::Try(const std::function<void()>& edit) {
    if (!edit) return;
    try {
        edit();
    } catch (const std::exception& error) {
        status_ = error.what();
        log_.Error(std::string("Editor: ") + error.what());
    }
}

// Catches its own errors instead of leaving them to Try, because a failed save also fills
// saveError_, which the inspector shows until a later save succeeds.
void ImGuiEditorPanels::SaveNow() {
    try {
        // The value still being typed goes into the document first, so Ctrl+S includes it. If the
        // session rejects it, the save is not attempted and the value stays pending.
        if (pending_) {
            session_->SetValue(pending_->pointer, pending_->value, "Edit " + pending_->pointer);
            pending_.reset();
        }
        actions_.save();
        saveError_.clear();
        status_ = "Saved " + session_->DisplayName();
    } catch (const std::exception& error) {
        // The edits stay: the designer can free the disk or the file and save again.
        saveError_ = error.what();
        status_ = "Not saved";
        log_.Error(std::string("Editor: ") + saveError_);
    }
}

void ImGuiEditorPanels::DrawPlayBar() {
    ImGui::SetNextWindowPos(ImVec2(8.0f * scale_, 8.0f * scale_));
    ImGui::Begin("Playing", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove);
    if (ImGui::Button("Stop (Esc)")) Defer(actions_.stop);
    Remember("menu:Stop");
    // Registering the bar as a panel makes a click on Stop count as the editor's and not the
    // game's.
    panelRects_.push_back(WindowRect());
    ImGui::End();
}

void ImGuiEditorPanels::DrawMenuBar() {
    if (!ImGui::BeginMainMenuBar()) return;
    // Copied, since the queued lambdas run after drawing and must act on what was selected at the
    // click.
    const std::string selected = session_->SelectedPointer();
    // The result is kept so that Remember can record the menu title before the open menu's own
    // items become the last item.
    const bool openFile = ImGui::BeginMenu("File");
    Remember("menu:File");
    if (openFile) {
        if (ImGui::MenuItem("Save", "Ctrl+S")) Defer([this] { SaveNow(); });
        Remember("menu:Save");
        ImGui::Separator();
        for (const std::string& file : actions_.files) {
            const bool shown = file == session_->DisplayName();
            // The file being edited is ticked, and choosing it again does nothing.
            if (ImGui::MenuItem(file.c_str(), nullptr, shown) && actions_.openFile && !shown)
                Defer([this, file] { actions_.openFile(file); });
            Remember("menu:" + file);
        }
        ImGui::EndMenu();
    }
    const bool openEdit = ImGui::BeginMenu("Edit");
    Remember("menu:Edit");
    if (openEdit) {
        const EditHistory& history = session_->History();
        if (ImGui::MenuItem(("Undo " + history.UndoLabel()).c_str(), "Ctrl+Z", false, history.CanUndo()))
            Defer([this] { session_->Undo(); });
        Remember("menu:Undo");
        if (ImGui::MenuItem(("Redo " + history.RedoLabel()).c_str(), "Ctrl+Y", false, history.CanRedo()))
            Defer([this] { session_->Redo(); });
        Remember("menu:Redo");
        ImGui::Separator();
        if (ImGui::MenuItem("Duplicate", nullptr, false, !selected.empty()))
            Defer([this, selected] { session_->Duplicate(selected); });
        Remember("menu:Duplicate");
        if (ImGui::MenuItem("Delete", nullptr, false, !selected.empty()))
            Defer([this, selected] { session_->Delete(selected); });
        Remember("menu:Delete");
        ImGui::EndMenu();
    }
    // A scene can take a new object without a selection; another kind of file needs a selected
    // object to put it under.
    const bool openAdd = ImGui::BeginMenu("Add", session_->IsScene() || !selected.empty());
    Remember("menu:Add");
    if (openAdd) {
        for (const auto& [path, label] : actions_.templates) {
            if (ImGui::MenuItem(label.c_str())) {
                Defer([this, path = path, selected] {
                    // Under the selected object, or under the level's root object (where the
                    // level looks for its players and zones), not beside it.
                    const bool hasRoot = session_->Document().Has("/objects/0");
                    // The root test runs with the edit, on the document as it is then. With
                    // neither a selection nor a root object, the empty pointer is passed as the
                    // parent.
                    session_->AddObject(selected.empty() && hasRoot ? "/objects/0" : selected,
                                        nlohmann::json{{"template", path}});
                });
            }
            Remember("menu:" + label);
        }
        ImGui::EndMenu();
    }
    if (actions_.play && ImGui::MenuItem("Play")) Defer(actions_.play);
    Remember("menu:Play");
    const char* unsaved = session_->HasUnsavedEdits() ? " *" : "";
    ImGui::TextDisabled("  %s%s  %s", session_->DisplayName().c_str(), unsaved, status_.c_str());
    // Asked for on each frame the bar is drawn; an empty string means there is nothing to report.
    if (const std::string problem = actions_.problem ? actions_.problem() : std::string(); !problem.empty())
        ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.4f, 1.0f), "%s", problem.c_str());
    panelRects_.push_back(WindowRect());
    ImGui::EndMainMenuBar();
}

void ImGuiEditorPanels::DrawHierarchy(const Rect& area) {
    ImGui::SetNextWindowPos(ImVec2(area.x, area.y));
    ImGui::SetNextWindowSize(ImVec2(area.width, area.height));
    ImGui::Begin("Hierarchy", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    if (!session_->IsScene())
        ImGui::TextDisabled("%s: its fields are in the inspector.", session_->DisplayName().c_str());
    const std::string& selected = session_->SelectedPointer();
    for (const EditedObjects::Entry& entry : session_->Objects().Entries()) {
        const SceneObject* object = entry.object.Get();
        // The handle may outlive its object; such an entry is left out of the tree.
        if (object == nullptr) continue;
        // Objects may share a name, and Dear ImGui tells widgets apart by label, so the pointer
        // serves as the id.
        ImGui::PushID(entry.pointer.c_str());
        const float indent = static_cast<float>(entry.depth) * kIndentPerLevel * scale_;
        // Dear ImGui takes a width of 0 to mean its default indent, which would shift root
        // objects, so the call is skipped for them. Depth 2 at scale 1.5 gives 2 * 14 * 1.5 = 42
        // points.
        if (indent > 0.0f) ImGui::Indent(indent);
        const std::string label = entry.instance ? object->Name() + "  [template]" : object->Name();
        // Selecting is queued as well, so the selection stays the same for every row and for the
        // inspector in this frame.
        if (ImGui::Selectable(label.c_str(), entry.pointer == selected))
            Defer([this, pointer = entry.pointer] { session_->SelectPointer(pointer); });
        Remember("hierarchy:" + entry.pointer);
        if (indent > 0.0f) ImGui::Unindent(indent);
        ImGui::PopID();
    }
    panelRects_.push_back(WindowRect());
    ImGui::End();
}

// Shows one of three things: the fields of a settings file whose type is described, the selected
// object with its components, or a hint. An object is looked up in the parsed copy by its pointer,
// and the contains() test keeps at() from throwing when the document has nothing there.
void ImGuiEditorPanels::DrawInspector(const Rect& area) {
    ImGui::SetNextWindowPos(ImVec2(area.x, area.y));
    ImGui::SetNextWindowSize(ImVec2(area.width, area.height));
    ImGui::Begin("Inspector", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    if (!saveError_.empty()) {
        // The whole reason, wrapped: it names the file.
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.4f, 0.4f, 1.0f));
        ImGui::TextWrapped("Not saved: %s", saveError_.c_str());
        ImGui::PopStyleColor();
    }
    const std::string pointer = session_->SelectedPointer();
    const nlohmann::json::json_pointer at(pointer);
    if (!session_->IsScene() && fields_ != nullptr && fields_->Of(session_->DisplayName()) != nullptr) {
        // A settings record: its fields are the file's.
        DrawRecord("", *parsed_, session_->DisplayName());
    } else if (!pointer.empty() && parsed_->contains(at)) {
        const nlohmann::json& object = parsed_->at(at);
        DrawObjectHeader(pointer, object);
        DrawTransform(pointer, object);
        // An object without a component array just shows its header and transform.
        if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
            for (std::size_t i = 0; i < components->size(); ++i)
                DrawComponent(pointer + "/components/" + std::to_string(i), (*components)[i]);
        }
    } else {
        ImGui::TextDisabled("Select an object in the hierarchy.");
    }
    panelRects_.push_back(WindowRect());
    ImGui::End();
}

void ImGuiEditorPanels::DrawObjectHeader(const std::string& pointer, const nlohmann::json& object) {
    const SceneObject* live = session_->Selected();
    // The file's name wins; without one the live object's is shown, or an empty text when there is
    // no live object.
    std::string name = object.value("name", live != nullptr ? live->Name() : std::string());
    const std::string namePointer = pointer + "/name";
    // The document still has the old name during typing, so the pending text is shown in its
    // place, or each frame would undo the last keystroke.
    if (pending_ && pending_->pointer == namePointer) name = pending_->value.get<std::string>();
    const bool changed = ImGui::InputText("Name", &name);
    Remember("field:" + namePointer);
    Commit(namePointer, name, changed);
    bool active = object.value("active", true);
    if (ImGui::Checkbox("Active", &active)) Commit(pointer + "/active", active, true);
    Remember("field:" + pointer + "/active");
    // The picker appears only for an object that names a template. It has no empty choice, so the
    // template can be swapped but not cleared here.
    if (const auto path = object.find("template"); path != object.end() && path->is_string()) {
        if (std::optional<std::string> picked =
                Pick("template", path->get<std::string>(), actions_.templateFiles, nullptr))
            Commit(pointer + "/template", *picked, true);
        Remember("field:" + pointer + "/template");
    }
}

// Unlike the other fields, the transform is read from and applied to the live object, so a drag is
// visible in the scene at once. The session hears of it once, when the drag or typed entry ends,
// with the poses before and after.
void ImGuiEditorPanels::DrawTransform(const std::string& pointer, const nlohmann::json& object) {
    SceneObject* live = session_->Selected();
    if (live == nullptr || !ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) return;
    Transform& transform = live->GetTransform();
    const TransformPose now = TransformPose::Of(transform);
    Vector3 position = now.position;
    // + 0 shows a turn of -0 as 0.
    Vector3 degrees = Euler::FromQuaternion(now.rotation) + Vector3(0.0f);
    Vector3 scale = now.scale;
    bool edited = false;
    bool done = false;
    // Draws one row of three numbers. Results are gathered with |= so that the flags cover all
    // three rows.
    const auto row = [&](const char* label, Vector3& value, float speed) {
        edited |= ImGui::DragFloat3(label, &value.x, speed);
        // now was read before this frame's change, so it is the pose that an undo should return
        // to.
        if (ImGui::IsItemActivated()) dragStart_ = now;
        done |= ImGui::IsItemDeactivatedAfterEdit();
        Remember("field:" + pointer + "/" + label);
    };
    row("position", position, 0.01f);
    row("rotation", degrees, 0.5f);
    row("scale", scale, 0.01f);
    // The Euler angles exist only for display; the edited ones are turned back into a quaternion
    // before being applied.
    if (edited) TransformPose{position, Euler::ToQuaternion(degrees), scale}.ApplyTo(transform);
    if (done) {
        const TransformPose before = dragStart_;
        // Read back from the transform, so the session records the pose the object really holds.
        const TransformPose after = TransformPose::Of(transform);
        // The counted reference is checked again when the edit runs; an object gone by then is
        // skipped.
        Defer([this, live = Ref<SceneObject>(live), before, after] {
            if (SceneObject* moved = live.Get()) session_->SetTransform(*moved, before, after);
        });
    }
    (void)object;
}

void ImGuiEditorPanels::DrawComponent(const std::string& pointer, const nlohmann::json& component) {
    const std::string type = component.value("type", std::string("?"));
    // Two components of the same type on one object would otherwise share widget ids.
    ImGui::PushID(pointer.c_str());
    if (ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        bool enabled = component.value("enabled", true);
        if (ImGui::Checkbox("enabled", &enabled)) Commit(pointer + "/enabled", enabled, true);
        const auto fields = component.find("fields");
        // A component without a "fields" entry is drawn from an empty object, so its described
        // fields still appear with their defaults.
        DrawRecord(pointer + "/fields", fields == component.end() ? nlohmann::json::object() : *fields, type);
    }
    ImGui::PopID();
}

// Draws a record in two passes: first the described fields in the order of their description, then
// whatever else the file holds. With no description the first pass is skipped and the second shows
// everything.
void ImGuiEditorPanels::DrawRecord(const std::string& pointer, const nlohmann::json& record,
                                   const std::string& typeName) {
    const std::vector<FieldDescription>* described = fields_ == nullptr ? nullptr : fields_->Of(typeName);
    if (described != nullptr) {
        for (const FieldDescription& field : *described) {
            const auto value = record.is_object() ? record.find(field.name) : record.end();
            // A null value tells DrawField that the file lacks the field, so it shows the default.
            // The name is escaped for the pointer but kept plain for the label.
            DrawField(pointer + "/" + Escaped(field.name), field.name, value == record.end() ? nullptr : &*value,
                      &field);
        }
    }
    // What the file has that the type does not describe (or every field, for an unknown type).
    if (!record.is_object()) return;
    for (auto it = record.begin(); it != record.end(); ++it) {
        const bool known =
            described != nullptr && std::any_of(described->begin(), described->end(),
                                                [&](const FieldDescription& f) { return f.name == it.key(); });
        // Described fields were drawn above and are left out here, or they would appear twice.
        if (!known) DrawField(pointer + "/" + Escaped(it.key()), it.key(), &it.value(), nullptr);
    }
}

// Collects a widget's changes into a single session edit. It must follow the widget directly,
// because it asks whether the last item is still active. Typing "abc" replaces the pending value
// three times; on leaving the field changed is false, but the pointer still matches, so one edit
// is queued and one undo step results.
void ImGuiEditorPanels::Commit(const std::string& pointer, nlohmann::json value, bool changed) {
    if (changed) pending_ = std::make_unique<PendingValue>(PendingValue{pointer, std::move(value)});
    // Called for fields that were not touched too; these stop here because the pending edit is not
    // theirs.
    if (!pending_ || pending_->pointer != pointer) return;
    // Typed text and drags are written when the editor is left; clicks (buttons, steps) at once.
    if (ImGui::IsItemActive() && !ImGui::IsItemDeactivated()) return;
    // The lambda takes a copy, as pending_ is cleared before the edit runs.
    Defer([this, edit = *pending_] { session_->SetValue(edit.pointer, edit.value, "Edit " + edit.pointer); });
    pending_.reset();
}

// Draws the widget that fits a field and passes its result to Commit. Value is null when the file
// lacks the field; description is null when no type describes it. The branches also check the JSON
// type, so a text stored in a field described as a number falls through to the plain JSON view
// instead of being converted.
void ImGuiEditorPanels::DrawField(const std::string& pointer, const std::string& label, const nlohmann::json* value,
                                  const FieldDescription* description) {
    using Kind = FieldDescription::Kind;
    ImGui::PushID(pointer.c_str());
    // Prefers the file's value, then the described default, then null.
    nlohmann::json shown = value != nullptr                                                 ? *value
                           : description != nullptr && description->defaultValue != nullptr ? *description->defaultValue
                                                                                            : nullptr;
    // An unfinished edit replaces the stored value, so the widget keeps what was typed or dragged
    // so far.
    if (pending_ && pending_->pointer == pointer) shown = pending_->value;
    const Kind kind = description != nullptr ? description->kind : KindOf(shown);
    bool changed = false;
    // The matching PopStyleVar below tests the same condition; the two must stay in step.
    if (value == nullptr) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.6f); // a default, not in the file
    if (kind == Kind::Bool && shown.is_boolean()) {
        bool flag = shown.get<bool>();
        changed = ImGui::Checkbox(label.c_str(), &flag);
        shown = flag;
    } else if (kind == Kind::Integer && shown.is_number()) {
        int number = shown.get<int>();
        changed = ImGui::InputInt(label.c_str(), &number);
        shown = number;
    } else if (kind == Kind::Number && shown.is_number()) {
        float number = shown.get<float>();
        // Equal limits of 0 mean no clamping in Dear ImGui.
        changed = ImGui::DragFloat(label.c_str(), &number, 0.01f, 0.0f, 0.0f, "%.4g");
        shown = JsonLayoutDocument::Number(number);
    } else if (kind == Kind::Enum && shown.is_string()) {
        const std::string current = shown.get<std::string>();
        if (ImGui::BeginCombo(label.c_str(), current.c_str())) {
            // description cannot be null here, since KindOf does not return Enum.
            for (const std::string& option : description->enumNames) {
                if (ImGui::Selectable(option.c_str(), option == current)) {
                    shown = option;
                    changed = true;
                }
            }
            ImGui::EndCombo();
        }
    } else if (kind == Kind::Color) {
        // A colour with no text value starts out as opaque white in the editor.
        ImVec4 color = shown.is_string() ? ColorOf(shown.get<std::string>()) : ImVec4(1, 1, 1, 1);
        changed = ImGui::ColorEdit4(label.c_str(), &color.x);
        // The text is rebuilt only after an edit; until then the file's own spelling is kept.
        if (changed || shown.is_string()) shown = changed ? nlohmann::json(HexOf(color)) : shown;
    } else if (IsNumberArray(shown, 2, 4) &&
               (kind == Kind::Vec2 || kind == Kind::Vec3 || kind == Kind::Vec4 || kind == Kind::Rotation)) {
        float numbers[4] = {};
        // The branch accepts two to four elements, so the fixed array of four is large enough.
        for (std::size_t i = 0; i < shown.size(); ++i) numbers[i] = shown[i].get<float>();
        const int count = static_cast<int>(shown.size());
        changed = ImGui::DragScalarN(label.c_str(), ImGuiDataType_Float, numbers, count, 0.01f);
        // The count comes from the value itself, so an edit keeps the array's length.
        if (changed) shown = Floats(numbers, static_cast<std::size_t>(count));
    } else if (kind == Kind::Text && IsTemplatePath(shown)) {
        // Tested before the general text branch, which would also accept these paths and offer
        // free typing.
        if (std::optional<std::string> picked =
                Pick(label, shown.get<std::string>(), actions_.templateFiles, nullptr)) {
            shown = *picked;
            changed = true;
        }
    } else if (kind == Kind::Text && (shown.is_string() || shown.is_null())) {
        // A missing text appears as an empty box, and nothing is written unless it is edited.
        std::string text = shown.is_string() ? shown.get<std::string>() : std::string();
        changed = ImGui::InputText(label.c_str(), &text);
        shown = text;
    } else if (kind == Kind::ObjectReference) {
        const std::string target =
            shown.is_object() && shown.contains("ref") ? shown["ref"].get<std::string>() : std::string();
        // Only another object: a reference left empty is one the file leaves out.
        if (std::optional<std::string> picked = Pick(label, target, ObjectPaths(), "(none)");
            picked && !picked->empty()) {
            // The chosen path is wrapped in an object with a "ref" key, the form KindOf recognises
            // as a reference.
            shown = nlohmann::json{{"ref", *picked}};
            changed = true;
        }
    } else if ((kind == Kind::Record || kind == Kind::List) && description != nullptr) {
        // The children commit themselves under their own longer pointers. changed stays false
        // here, so the Commit below does nothing for the container.
        DrawNested(pointer, label, value, *description);
    } else if (value != nullptr) {
        DrawJsonValue(pointer, label, *value);
    } else {
        // With neither a value nor a matching editor there is nothing to change, so only a label
        // is shown.
        ImGui::LabelText(label.c_str(), "(default)");
    }
    if (value == nullptr) ImGui::PopStyleVar();
    Remember("field:" + pointer);
    Commit(pointer, shown, changed);
    ImGui::PopID();
}

std::vector<std::string> ImGuiEditorPanels::ObjectPaths() const {
    // References name objects by their path of names from the file's roots.
    std::vector<std::string> paths;
    for (const EditedObjects::Entry& entry : session_->Objects().Entries()) {
        std::string path;
        // Climbs from the object to its root, putting each parent's name in front: "Door", then
        // "Room/Door", then "Level/Room/Door". An entry whose object is gone yields an empty path
        // and is not listed.
        for (const SceneObject* at = entry.object.Get(); at != nullptr;) {
            path = path.empty() ? at->Name() : at->Name() + "/" + path;
            const Transform* parent = at->GetTransform().Parent();
            at = parent == nullptr ? nullptr : &parent->Owner();
        }
        if (!path.empty()) paths.push_back(path);
    }
    return paths;
}

// Draws a drop-down and returns a value only in the frame a different choice is made; a closed
// list or no choice gives nullopt. When none is given, it adds an entry that stands for the empty
// string.
std::optional<std::string> ImGuiEditorPanels::Pick(const std::string& label, const std::string& current,
                                                   const std::vector<std::string>& choices, const char* none) {
    std::optional<std::string> picked;
    const std::string shown = current.empty() && none != nullptr ? std::string(none) : current;
    if (!ImGui::BeginCombo(label.c_str(), shown.c_str())) return picked;
    if (none != nullptr && ImGui::Selectable(none, current.empty())) picked = std::string();
    for (const std::string& choice : choices) {
        if (ImGui::Selectable(choice.c_str(), choice == current)) picked = choice;
    }
    ImGui::EndCombo();
    // Choosing the current entry again is not a change, so it creates no edit or undo step.
    if (picked == current) picked.reset();
    return picked;
}

void ImGuiEditorPanels::DrawNested(const std::string& pointer, const std::string& label, const nlohmann::json* value,
                                   const FieldDescription& description) {
    // TreeNode returns false while collapsed, and TreePop may only follow a true result.
    if (!ImGui::TreeNode(label.c_str())) return;
    const bool isList = description.kind == FieldDescription::Kind::List;
    if (!isList) {
        for (const FieldDescription& field : description.fields) {
            const nlohmann::json* member = nullptr;
            // A member the file lacks stays null, so it is drawn as a default, even when the whole
            // record is absent.
            if (value != nullptr && value->is_object() && value->contains(field.name)) member = &(*value)[field.name];
            DrawField(pointer + "/" + Escaped(field.name), field.name, member, &field);
        }
    } else if (value != nullptr && value->is_array()) {
        // The first field description stands for every element of the list. Without one, each
        // element's kind is taken from its value.
        const FieldDescription* element = description.fields.empty() ? nullptr : &description.fields.front();
        for (std::size_t i = 0; i < value->size(); ++i)
            DrawField(pointer + "/" + std::to_string(i), std::to_string(i), &(*value)[i], element);
    }
    ImGui::TreePop();
}

void ImGuiEditorPanels::DrawJsonValue(const std::string& pointer, const std::string& label,
                                      const nlohmann::json& value) {
    // Plain values that found no editor, such as null, are shown as read-only JSON text.
    if (!value.is_structured()) {
        ImGui::LabelText(label.c_str(), "%s", value.dump().c_str());
        return;
    }
    if (ImGui::TreeNode(label.c_str())) {
        // Children go back through DrawField without a description, so an undescribed structure
        // still gets editors for the values KindOf recognises, however deep they lie.
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it)
                DrawField(pointer + "/" + Escaped(it.key()), it.key(), &it.value(), nullptr);
        } else {
            for (std::size_t i = 0; i < value.size(); ++i)
                DrawField(pointer + "/" + std::to_string(i), std::to_string(i), &value[i], nullptr);
        }
        ImGui::TreePop();
    }
}

} // namespace Platform
