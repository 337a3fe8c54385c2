/*
 * Routes SDL events to the options panel and its pointer tracker, and draws the panel over the
 * frame. OnSdlEvent sorts events by type; its result tells the window whether later sinks may
 * still see the event. Pointer and finger positions go through pointer_, while keys, text, wheel
 * and window events go through Dear ImGui's SDL backend. Both paths act on the current Dear ImGui
 * context, so the panel's own is selected first.
 */
#include "platform/backends/sdl_gl/ImGuiDebugPanel.h"

#include <algorithm>

#include <SDL2/SDL_touch.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/backends/sdl_gl/SdlDisplay.h"

namespace Platform {

namespace {

constexpr float kReferencePointsPerInch = 96.0f;

float ScaleFromDensity(SDL_Window* window) {
    // Works in window points, not pixels: 320 dots per inch at a pixel scale of 2 is 160 points
    // per inch, a scale of about 1.67. Sparse displays stay at 1.
    const float pointsPerInch = SdlDisplayDpi(window) / SdlPixelScale(window);
    return std::max(1.0f, pointsPerInch / kReferencePointsPerInch);
}

} // namespace

ImGuiDebugPanel::ImGuiDebugPanel(Engine& engine, SDL_Window* window, SDL_GLContext context,
                                 ImGuiDebugPanelOptions options)
    : window_(window) {
    const float densityScale = options.scale > 0.0f ? options.scale : ScaleFromDensity(window);
    panel_ = std::make_unique<ImGuiOptionsPanel>(engine, options, densityScale, SdlPixelScale(window));
    pointer_ = std::make_unique<ImGuiPanelPointer>(*panel_);
    ImGui_ImplSDL2_InitForOpenGL(window, context);
}

ImGuiDebugPanel::~ImGuiDebugPanel() {
    // The backend shuts down on the current context, so it goes while panel_ still exists.
    // pointer_ was built on *panel_ and therefore goes before it.
    panel_->MakeCurrent();
    ImGui_ImplSDL2_Shutdown();
    pointer_.reset();
    panel_.reset();
}

bool ImGuiDebugPanel::OnSdlEvent(const SDL_Event& event) {
    panel_->MakeCurrent();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return OnMouseButton(event.button);
        case SDL_MOUSEMOTION:
            return OnMouseMotion(event.motion);
        case SDL_MOUSEWHEEL:
            return OnWheel(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return OnFinger(event.tfinger);
        case SDL_KEYDOWN:
            // Key repeats are ignored, or holding F1 would flicker the panel. Returning false lets
            // later sinks see the key too.
            if (event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
                Toggle();
                return false;
            }
            return OnKeyOrText(event);
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return OnKeyOrText(event);
        case SDL_WINDOWEVENT:
            ImGui_ImplSDL2_ProcessEvent(&event);
            return false;
        default:
            return false;
    }
}

bool ImGuiDebugPanel::OnMouseButton(const SDL_MouseButtonEvent& event) {
    // Mouse events SDL made up from touches: the finger events carry them, to the game and to us.
    if (event.which == SDL_TOUCH_MOUSEID) return pointer_->HoldsFingers();
    const Vector2 point{static_cast<float>(event.x), static_cast<float>(event.y)};
    // Other buttons are not passed to the panel, but are consumed over it or during a captured
    // left press.
    if (event.button != SDL_BUTTON_LEFT) return pointer_->MouseCaptured() || panel_->FallsOnPanel(point);
    return event.type == SDL_MOUSEBUTTONDOWN ? pointer_->MouseDown(point) : pointer_->MouseUp(point);
}

bool ImGuiDebugPanel::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return pointer_->HoldsFingers();
    return pointer_->MouseMoved({static_cast<float>(event.x), static_cast<float>(event.y)});
}

bool ImGuiDebugPanel::OnWheel(const SDL_Event& event) {
    if (!IsOpen()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // A wheel event is judged by the last pointer position the panel knows.
    return panel_->FallsOnPanel(panel_->GetPointer().position);
}

bool ImGuiDebugPanel::OnFinger(const SDL_TouchFingerEvent& event) {
    // Finger events SDL made up from the mouse: the mouse events carry them.
    if (event.touchId == SDL_MOUSE_TOUCHID) return pointer_->MouseCaptured();
    const ImGuiPanelPointer::FingerKey key{event.touchId, event.fingerId};
    const Vector2 point = WindowPointOf(event.x, event.y);
    switch (event.type) {
        case SDL_FINGERDOWN:
            return pointer_->FingerDown(key, point);
        case SDL_FINGERUP:
            return pointer_->FingerUp(key, point);
        default:
            return pointer_->FingerMoved(key, point);
    }
}

bool ImGuiDebugPanel::OnKeyOrText(const SDL_Event& event) {
    // Key states always, so none sticks when it is released while the panel is closed; text only
    // while open, where a field may take it.
    if (event.type == SDL_TEXTINPUT && !IsOpen()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!IsOpen()) return false;
    const ImGuiIO& io = ImGui::GetIO();
    return event.type == SDL_TEXTINPUT ? io.WantTextInput : io.WantCaptureKeyboard;
}

Vector2 ImGuiDebugPanel::WindowPointOf(float normalizedX, float normalizedY) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // SDL gives finger positions as fractions of the window: 0.5 across an 800-point window is
    // 400.
    return {normalizedX * static_cast<float>(width), normalizedY * static_cast<float>(height)};
}

void ImGuiDebugPanel::DrawOverlay(int, int) {
    // A false result skips the whole frame; otherwise the SDL backend's step must fall between the
    // panel's start and finish.
    if (!panel_->StartFrame()) return;
    ImGui_ImplSDL2_NewFrame();
    panel_->FinishFrame();
}

} // namespace Platform
