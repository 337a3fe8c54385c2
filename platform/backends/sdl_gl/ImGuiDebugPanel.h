#pragma once

#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include "platform/backends/sdl_gl/ISdlEventSink.h"
#include "platform/backends/sdl_gl/ISdlOverlay.h"
#include "platform/backends/sdl_gl/ImGuiDebugPanelOptions.h"
#include "platform/backends/sdl_gl/ImGuiOptionsPanel.h"
#include "platform/backends/sdl_gl/ImGuiPanelPointer.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace Platform {

class Engine;

// The testers' panel over the game in the window: ImGuiOptionsPanel fed with SDL's events.
//
// F1 or a three-finger touch opens and closes it. While open it takes the pointer and touch
// events that start on it (and everything that pointer does until it is lifted; see
// ImGuiPanelPointer), so the game never sees half a touch; keys go to it only while a text field
// is being edited. What it shows and edits is ImGuiOptionsPanel's.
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

    bool IsOpen() const { return panel_->IsOpen(); }
    void SetOpen(bool open) { panel_->SetOpen(open); }
    void Toggle() { panel_->Toggle(); }
    // The factor the style and font were scaled by.
    float Scale() const { return panel_->Scale(); }

    // Where the panel window was in the last frame it was drawn, in window points from the top
    // left (y downwards, as SDL's mouse coordinates); empty when closed.
    Rect PanelRect() const { return panel_->PanelRect(); }
    // Where the editor or button of option `name` was in the last frame drawn (same space); nullopt
    // when it was not drawn then (closed, collapsed, unknown).
    std::optional<Rect> ItemRect(const std::string& name) const { return panel_->ItemRect(name); }

private:
    bool OnMouseButton(const SDL_MouseButtonEvent& event);
    bool OnMouseMotion(const SDL_MouseMotionEvent& event);
    bool OnFinger(const SDL_TouchFingerEvent& event);
    bool OnKeyOrText(const SDL_Event& event);
    bool OnWheel(const SDL_Event& event);
    Vector2 WindowPointOf(float normalizedX, float normalizedY) const;

    SDL_Window* window_;
    std::unique_ptr<ImGuiOptionsPanel> panel_;
    std::unique_ptr<ImGuiPanelPointer> pointer_;
};

} // namespace Platform
