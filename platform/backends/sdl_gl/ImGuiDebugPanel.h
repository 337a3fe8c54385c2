#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include "platform/backends/sdl_gl/ISdlEventSink.h"
#include "platform/backends/sdl_gl/ISdlOverlay.h"
#include "platform/backends/sdl_gl/ImGuiDebugPanelOptions.h"
#include "platform/events/Event.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

struct ImGuiContext;

namespace Platform {

class DebugOptionsRegistry;
class Engine;
class Log;

// The testers' panel over the game: the engine's debug options drawn with Dear ImGui.
//
// F1 or a three-finger touch opens and closes it. While open it takes the pointer and touch
// events that start on it (and everything that pointer does until it is lifted), so the game
// never sees half a touch; keys go to it only while a text field is being edited. Categories are
// collapsing headers, the default group ("General") first; integers and decimals have input
// fields (with - and + buttons) that write through the registry's setters, read-only ones are
// greyed out; actions are buttons. Shown values are read once and again after the registry
// announces a change, after a write from the panel, whenever it opens, and when options are
// added or removed. A getter, setter or action that throws is reported to the engine log as an
// error and the panel goes on.
//
// Dear ImGui is fed the pointer from the SDL events this panel sees (the real mouse, or the first
// finger down), not from SDL's mouse state, so touch screens work without SDL's touch-to-mouse
// translation. Sized for touch from the display density; keeps no settings file.
//
// Put it before the touch source in the window's sinks. One panel per process at a time (Dear
// ImGui's backends keep global state). Make it and destroy it with `context` current; it must go
// before the context, the window and the engine.
class ImGuiDebugPanel final : public ISdlEventSink, public ISdlOverlay {
public:
    ImGuiDebugPanel(Engine& engine, SDL_Window* window, SDL_GLContext context, ImGuiDebugPanelOptions options = {});
    ~ImGuiDebugPanel() override;
    ImGuiDebugPanel(const ImGuiDebugPanel&) = delete;
    ImGuiDebugPanel& operator=(const ImGuiDebugPanel&) = delete;

    // Toggles on F1 and on a third finger; true when the event belongs to the panel.
    bool OnSdlEvent(const SDL_Event& event) override;
    // Draws the panel when open (nothing at all when closed) and applies what was edited in it.
    void DrawOverlay(int width, int height) override;

    bool IsOpen() const { return open_; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!open_); }
    // The factor the style and font were scaled by.
    float Scale() const { return scale_; }

    // Where the panel window was in the last frame it was drawn, in window points from the top
    // left (y downwards, as SDL's mouse coordinates); empty when closed.
    Rect PanelRect() const { return panelRect_; }
    // Where the editor or button of option `name` was in the last frame drawn (same space); nullopt
    // when it was not drawn then (closed, collapsed, unknown).
    std::optional<Rect> ItemRect(const std::string& name) const;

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
    // The one pointer Dear ImGui follows.
    struct Pointer {
        Vector2 position{-1.0e6f};
        bool down = false;
        // Went down since the last frame: held for at least one frame, so a quick tap still clicks.
        bool pressed = false;
    };
    struct FingerKey {
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
        bool operator==(const FingerKey&) const = default;
    };

    void SetUpStyle(const ImGuiDebugPanelOptions& options);
    bool OnMouseButton(const SDL_MouseButtonEvent& event);
    bool OnMouseMotion(const SDL_MouseMotionEvent& event);
    bool OnFinger(const SDL_TouchFingerEvent& event);
    bool OnKeyOrText(const SDL_Event& event);
    bool OnWheel(const SDL_Event& event);
    bool FallsOnPanel(const Vector2& point) const { return open_ && panelRect_.Contains(point); }
    Vector2 WindowPointOf(float normalizedX, float normalizedY) const;

    void FeedPointer();
    void DrawPanel();
    void DrawCategory(const std::string& category, int headerId);
    void DrawOption(int index);
    void Refresh(const std::string& name, OptionView& view);
    void ApplyPendingEdit();
    void InvalidateValues();

    DebugOptionsRegistry& registry_;
    Log& log_;
    SDL_Window* window_;
    ImGuiContext* context_ = nullptr;
    float scale_ = 1.0f;
    bool open_ = false;
    Rect panelRect_;
    int frame_ = 0;
    std::size_t knownOptionCount_ = 0;

    Pointer pointer_;
    bool mouseCaptured_ = false;
    std::optional<FingerKey> primaryFinger_;
    std::vector<FingerKey> fingersDown_;
    std::vector<FingerKey> capturedFingers_;

    std::unordered_map<std::string, OptionView> views_;
    PendingEdit pending_;
    EventToken changedToken_;
};

} // namespace Platform
