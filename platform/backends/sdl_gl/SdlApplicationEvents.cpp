/*
 * Folds SDL's window, background and quit events into two signals for the engine, pause and quit.
 * Three flags remember focus, minimising and background separately, and an event that changes one
 * has the pause state worked out again from all three.
 */
#include "platform/backends/sdl_gl/SdlApplicationEvents.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace Platform {

SdlApplicationEvents::SdlApplicationEvents(Engine& engine, Uint32 windowId) : engine_(engine), windowId_(windowId) {}

bool SdlApplicationEvents::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // Only window events are filtered by id; background and quit events concern the whole
            // application.
            if (windowId_ == 0 || event.window.windowID == windowId_) OnWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            UpdatePause();
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Quit();
            break;
        default:
            break;
    }
    return false;
}

void SdlApplicationEvents::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        default:
            return;
    }
    UpdatePause();
}

void SdlApplicationEvents::UpdatePause() {
    // Windows lose focus while they close; the components were told the application ends.
    if (engine_.GetApplication().IsQuitting()) return;
    // The engine ignores a repeat of the state it is in.
    engine_.NotifyApplicationPause(!focused_ || minimized_ || background_);
}

void SdlApplicationEvents::Quit() {
    // The engine is notified before the main loop is asked to end.
    engine_.NotifyApplicationQuit();
    engine_.GetApplication().RequestQuit();
}

} // namespace Platform
