/*
 * Turns one window's SDL events into calls on the editor's scene view. OnSdlEvent drops events of
 * other windows and SDL's synthetic mouse and touch duplicates, then passes the rest to a handler
 * whose result says whether the event was consumed. A mouse press and a finger gesture exclude
 * each other: either can start only while the other is not held. Losing the focus, being minimised
 * or being made inactive goes through Release, which cancels the view's gesture and forgets what
 * was held.
 */
#include "platform/backends/sdl_gl/SdlSceneViewInput.h"

#include <algorithm>

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>
#include <imgui.h>

#include "platform/backends/sdl_gl/SdlKeys.h"
#include "platform/editor/SceneViewController.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace Platform {
namespace {

// The context is looked up at each call, so this object may exist before Dear ImGui's context does
// or after it is gone; ImGui::GetIO must not be called without one.
SdlSceneViewInput::ImGuiWants CurrentImGuiWants() {
    return {[] { return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureMouse; },
            [] { return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput; }};
}

std::optional<SceneViewController::Button> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return SceneViewController::Button::Left;
        case SDL_BUTTON_MIDDLE:
            return SceneViewController::Button::Middle;
        case SDL_BUTTON_RIGHT:
            return SceneViewController::Button::Right;
        default:
            return std::nullopt;
    }
}

} // namespace

SdlSceneViewInput::SdlSceneViewInput(SDL_Window* window, SceneViewController& view)
    : SdlSceneViewInput(window, view, CurrentImGuiWants()) {}

SdlSceneViewInput::SdlSceneViewInput(SDL_Window* window, SceneViewController& view, ImGuiWants wants)
    : window_(window), windowId_(SDL_GetWindowID(window)), view_(view), wants_(std::move(wants)) {}

void SdlSceneViewInput::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) Release();
}

// With the held state cleared, a lift that arrives later matches no press and is passed on instead
// of ending a cancelled gesture.
void SdlSceneViewInput::Release() {
    view_.Cancel();
    mouseHeld_ = false;
    fingers_.clear();
}

bool SdlSceneViewInput::IsOurs(Uint32 windowId) const { return windowId == 0 || windowId == windowId_; }

bool SdlSceneViewInput::OnSdlEvent(const SDL_Event& event) {
    if (!active_) return false;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which != SDL_TOUCH_MOUSEID && IsOurs(event.button.windowID) &&
                   OnMouseButton(event.button);
        case SDL_MOUSEMOTION:
            return event.motion.which != SDL_TOUCH_MOUSEID && IsOurs(event.motion.windowID) &&
                   OnMouseMotion(event.motion);
        case SDL_MOUSEWHEEL:
            return event.wheel.which != SDL_TOUCH_MOUSEID && IsOurs(event.wheel.windowID) && OnWheel(event.wheel);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return event.tfinger.touchId != SDL_MOUSE_TOUCHID && IsOurs(event.tfinger.windowID) &&
                   OnFinger(event.tfinger);
        case SDL_KEYDOWN:
            return IsOurs(event.key.windowID) && OnKey(event.key);
        case SDL_WINDOWEVENT:
            if (IsOurs(event.window.windowID) &&
                (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
                // The lifts may go to another window from now on, so the gesture is ended here.
                // The event itself is not consumed, as other sinks need it too.
                Release();
            }
            return false;
        default:
            return false;
    }
}

bool SdlSceneViewInput::OnMouseButton(const SDL_MouseButtonEvent& event) {
    const Vector2 screen = FromWindowPoint(static_cast<float>(event.x), static_cast<float>(event.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        const auto button = ButtonOf(event.button);
        // One button at a time drives the view: a second button pressed during a drag is left to
        // the other sinks, and its release fails the mouseButton_ check below.
        if (!button || mouseHeld_ || !fingers_.empty() || PointerWanted()) return false;
        mouseHeld_ = true;
        mouseButton_ = event.button;
        view_.PointerDown(screen, *button, (SDL_GetModState() & KMOD_SHIFT) != 0);
        return true;
    }
    // Dear ImGui is not asked about a release, so a drag that began in the view also ends when the
    // pointer is over a panel.
    if (!mouseHeld_ || event.button != mouseButton_) return false;
    mouseHeld_ = false;
    view_.PointerUp(screen);
    return true;
}

bool SdlSceneViewInput::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    // Without a press the motion only moves the handle's highlight, and goes on to the others too.
    view_.PointerMove(FromWindowPoint(static_cast<float>(event.x), static_cast<float>(event.y)));
    return mouseHeld_;
}

bool SdlSceneViewInput::OnWheel(const SDL_MouseWheelEvent& event) {
    if (PointerWanted()) return false;
    // A flipped ("natural") wheel reports the opposite sign; negating it gives the same steps for
    // the same turn. A purely sideways scroll has 0 steps: it is consumed without moving the view.
    const float steps = static_cast<float>(event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y);
    if (steps != 0.0f) view_.Wheel(steps);
    return true;
}

bool SdlSceneViewInput::OnFinger(const SDL_TouchFingerEvent& event) {
    const Vector2 screen = FromNormalized(event.x, event.y);
    // Finger ids are matched together with their device, since two touch devices may use the same
    // id.
    const auto found = std::find_if(fingers_.begin(), fingers_.end(), [&event](const Finger& finger) {
        return finger.device == event.touchId && finger.id == event.fingerId;
    });
    if (event.type == SDL_FINGERDOWN) {
        if (found != fingers_.end() || mouseHeld_) return false;
        // Dear ImGui is asked about the first finger alone; later ones join the gesture already
        // begun, wherever they land.
        if (fingers_.empty() && PointerWanted()) return false;
        fingers_.push_back({event.touchId, event.fingerId, screen});
        if (fingers_.size() == 1) view_.PointerDown(screen, SceneViewController::Button::Left);
        // A third finger is tracked and consumed but starts nothing; the first two entries go on
        // driving the pan and pinch.
        if (fingers_.size() == 2) view_.TwoFingers(fingers_[0].screen, fingers_[1].screen);
        return true;
    }
    if (found == fingers_.end()) return false;
    found->screen = screen;
    if (event.type == SDL_FINGERMOTION) {
        if (fingers_.size() == 1) view_.PointerMove(screen);
        if (fingers_.size() >= 2) view_.TwoFingers(fingers_[0].screen, fingers_[1].screen);
        return true;
    }
    // Counted before the erase: going from two fingers to one ends the pinch, and the remaining
    // finger then sends PointerMove. PointerUp follows when the last finger lifts.
    const bool wasTwo = fingers_.size() == 2;
    fingers_.erase(found);
    if (wasTwo) view_.TwoFingersUp();
    if (fingers_.empty()) view_.PointerUp(screen);
    return true;
}

bool SdlSceneViewInput::OnKey(const SDL_KeyboardEvent& event) {
    // Auto-repeats are skipped, so a held key acts once.
    if (event.repeat != 0 || (event.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0) return false;
    if (wants_.typing && wants_.typing()) return false;
    const auto key = KeyFromSdl(event.keysym.sym);
    return key && view_.KeyDown(*key);
}

// Scales by the window's size in SDL's units, which can differ from pixels. In a 1000 x 500
// window, (250, 100) becomes (0.25, 0.2), and on a 2000 x 1000 screen that is (500, 800). A window
// without a size gives the origin instead of dividing by zero.
Vector2 SdlSceneViewInput::FromWindowPoint(float x, float y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return Vector2(0.0f);
    return FromNormalized(x / static_cast<float>(width), y / static_cast<float>(height));
}

Vector2 SdlSceneViewInput::FromNormalized(float x, float y) const {
    // SDL measures from the top left; the camera from the bottom left, in its screen's pixels.
    const Camera* camera = view_.Camera().GetCamera();
    const ScreenMetrics screen = camera ? InputSystem::ScreenOf(camera->GetEngine()) : ScreenMetrics{};
    return {x * static_cast<float>(screen.width), (1.0f - y) * static_cast<float>(screen.height)};
}

} // namespace Platform
