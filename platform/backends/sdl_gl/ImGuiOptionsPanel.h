#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/backends/sdl_gl/ImGuiDebugPanelOptions.h"
#include "platform/events/Event.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

struct ImGuiContext;

namespace Platform {

class DebugOptionsRegistry;
class Engine;
class Log;

// The testers' panel itself, whatever feeds it: the engine's debug options drawn with Dear ImGui
// and drawn through Dear ImGui's OpenGL 3 renderer (desktop GL, or GLES 3 / WebGL 2 when built
// with IMGUI_IMPL_OPENGL_ES3). The window's and the page's panels feed it their input (through
// ImGuiPanelPointer for the pointer) and call StartFrame / FinishFrame once a frame.
//
// Categories are collapsing headers, the default group ("General") first; integers and decimals
// have input fields (with - and + buttons) that write through the registry's setters, read-only
// ones are greyed out; actions are buttons. Shown values are read once and again after the
// registry announces a change, after a write from the panel, whenever it opens, and when options
// are added or removed. A getter, setter or action that throws is reported to the engine log as
// an error and the panel goes on. Edits run after the frame is drawn, outside Dear ImGui's frame.
//
// Positions are points from the top left of the display (y downwards). Owns its Dear ImGui
// context; make it and destroy it with the GL context current, before the engine goes.
class ImGuiOptionsPanel {
public:
    // The one pointer Dear ImGui follows.
    struct Pointer {
        Vector2 position{-1.0e6f};
        bool down = false;
        // Went down since the last frame: held for at least one frame, so a quick tap still clicks.
        bool pressed = false;
    };

    // `densityScale`: the scale for touch when `options.scale` leaves it to the display (at least
    // 1); `pixelScale`: drawable pixels per point, so text is rasterised sharp.
    ImGuiOptionsPanel(Engine& engine, const ImGuiDebugPanelOptions& options, float densityScale, float pixelScale);
    ~ImGuiOptionsPanel();
    ImGuiOptionsPanel(const ImGuiOptionsPanel&) = delete;
    ImGuiOptionsPanel& operator=(const ImGuiOptionsPanel&) = delete;

    // Makes this panel's Dear ImGui context current (before feeding Dear ImGui anything).
    void MakeCurrent() const;

    bool IsOpen() const { return open_; }
    // Opening reads every shown value afresh; opening or closing drops the pointer's press (the
    // fingers of the gesture are no press on the panel).
    void SetOpen(bool open);
    void Toggle() { SetOpen(!open_); }
    float Scale() const { return scale_; }

    Pointer& GetPointer() { return pointer_; }
    const Pointer& GetPointer() const { return pointer_; }
    bool FallsOnPanel(const Vector2& point) const { return open_ && panelRect_.Contains(point); }

    // Where the panel window was in the last frame drawn; empty when closed.
    Rect PanelRect() const { return panelRect_; }
    // Where the editor or button of option `name` was in the last frame drawn; nullopt when it
    // was not drawn then (closed, collapsed, unknown).
    std::optional<Rect> ItemRect(const std::string& name) const;

    // Starts a frame: false (and nothing else to do) when closed. When true, the platform sets up
    // its part of Dear ImGui's frame (display size, time, keys) and then calls FinishFrame.
    bool StartFrame();
    // Feeds the pointer, draws the panel over what is in the framebuffer and applies the edit.
    void FinishFrame();

private:
    struct OptionView {
        int integer = 0;
        double decimal = 0.0;
        bool fresh = false;
        bool failed = false;
        Rect rect;
        int drawnInFrame = -1;
    };
    enum class EditKind { None, Integer, Decimal, Action };
    struct PendingEdit {
        EditKind kind = EditKind::None;
        std::string name;
        int integer = 0;
        double decimal = 0.0;
    };

    void SetUpStyle(const ImGuiDebugPanelOptions& options, float pixelScale);
    void FeedPointer();
    void DrawPanel();
    void DrawCategory(const std::string& category, int headerId);
    void DrawOption(int index);
    void Refresh(const std::string& name, OptionView& view);
    void ApplyPendingEdit();
    void InvalidateValues();

    DebugOptionsRegistry& registry_;
    Log& log_;
    ImGuiContext* context_ = nullptr;
    float scale_ = 1.0f;
    bool open_ = false;
    Rect panelRect_;
    int frame_ = 0;
    std::size_t knownOptionCount_ = 0;
    Pointer pointer_;
    std::unordered_map<std::string, OptionView> views_;
    PendingEdit pending_;
    EventToken changedToken_;
};

} // namespace Platform
