#pragma once

#include <SDL2/SDL_events.h>

namespace Platform {

// Something that reads the window's SDL events (touches, keys, focus, the debug panel). The window
// hands each polled event to its sinks in the order they were added, until one consumes it.
class ISdlEventSink {
public:
    virtual ~ISdlEventSink() = default;
    // True when the event is consumed (later sinks do not see it).
    virtual bool OnSdlEvent(const SDL_Event& event) = 0;
};

} // namespace Platform
