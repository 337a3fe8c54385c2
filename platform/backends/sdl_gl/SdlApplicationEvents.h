#pragma once

#include <SDL2/SDL_events.h>

#include "platform/backends/sdl_gl/ISdlEventSink.h"

namespace Platform {

class Engine;

// Turns the window's life into the application's pause and quit:
// - focus lost, minimised, or sent to the background (phones): the application pauses
//   (OnApplicationPause(true) on every live component, then Application::Paused, which flushes the
//   key-value store);
// - back in focus, restored and in the foreground: it resumes (OnApplicationPause(false));
// - the window closed (SDL_QUIT) or the OS ending the app: the application quits (OnApplicationQuit,
//   Application::Quitting, which flushes the store) and Application::RequestQuit asks the main
//   loop to end.
// Once quitting, focus changes are no pause. Watches only: it never consumes an event. Window events of other windows
// are ignored.
class SdlApplicationEvents final : public ISdlEventSink {
public:
    // Raises on `engine`, which must outlive this sink; `windowId` is the window followed (0: any).
    explicit SdlApplicationEvents(Engine& engine, Uint32 windowId = 0);

    bool OnSdlEvent(const SDL_Event& event) override;

private:
    void OnWindowEvent(const SDL_WindowEvent& event);
    void Quit();
    void UpdatePause();

    Engine& engine_;
    Uint32 windowId_;
    bool focused_ = true;
    bool minimized_ = false;
    bool background_ = false;
};

} // namespace Platform
