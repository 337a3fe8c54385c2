#pragma once

#include <functional>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include "platform/backends/sdl_gl/ISdlEventSink.h"
#include "platform/math/Vector.h"

namespace Platform {

class SceneViewController;

// Hands the window's pointer, wheel, fingers and keys to the editor's scene view. Put it after the
// editor's panels among the window's sinks: what the panels keep never gets here, and a pointer
// that Dear ImGui wants (over one of its windows, or in a drag that began on one) is left alone
// too. A press taken here is followed until it is lifted, whatever it passes over.
//
// The mouse's buttons keep their meaning (left, middle, right; shift with the left pans); fingers
// act as the left button, and two of them pan and pinch. Mouse events SDL makes from touches and
// finger events it makes from the mouse are skipped, so nothing counts twice. Keys reach the view
// unless a text field is being typed in or Ctrl or Alt is held (those are the panels' shortcuts).
// Points become the screen pixels of the view's camera, from the bottom left.
//
// Inactive (while the level plays), it takes nothing and forgets what was held.
class SdlSceneViewInput final : public ISdlEventSink {
public:
    // Whether Dear ImGui wants the pointer, or the keyboard for typing, now.
    struct ImGuiWants {
        std::function<bool()> pointer;
        std::function<bool()> typing;
    };

    // Follows `window`; asks Dear ImGui's current context what it wants.
    SdlSceneViewInput(SDL_Window* window, SceneViewController& view);
    SdlSceneViewInput(SDL_Window* window, SceneViewController& view, ImGuiWants wants);

    bool OnSdlEvent(const SDL_Event& event) override;

    bool IsActive() const { return active_; }
    void SetActive(bool active);

private:
    struct Finger {
        SDL_TouchID device = 0;
        SDL_FingerID id = 0;
        Vector2 screen{0.0f};
    };

    bool IsOurs(Uint32 windowId) const;
    bool OnMouseButton(const SDL_MouseButtonEvent& event);
    bool OnMouseMotion(const SDL_MouseMotionEvent& event);
    bool OnWheel(const SDL_MouseWheelEvent& event);
    bool OnFinger(const SDL_TouchFingerEvent& event);
    bool OnKey(const SDL_KeyboardEvent& event);
    void Release();
    // A window point (SDL's, from the top left) or a point of 0..1 across the window as screen
    // pixels of the camera.
    Vector2 FromWindowPoint(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;
    bool PointerWanted() const { return wants_.pointer && wants_.pointer(); }

    SDL_Window* window_;
    Uint32 windowId_;
    SceneViewController& view_;
    ImGuiWants wants_;
    bool active_ = true;
    bool mouseHeld_ = false;
    Uint8 mouseButton_ = 0;
    std::vector<Finger> fingers_;
};

} // namespace Platform
