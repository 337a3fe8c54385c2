#include "platform/backends/sdl_gl/SdlEvents.h"

namespace Platform {

bool SdlEvents::Dispatch(const SDL_Event& event) const {
    // A sink may remove itself while handling; iterate over a copy.
    const std::vector<ISdlEventSink*> sinks = sinks_;
    for (ISdlEventSink* sink : sinks) {
        if (sink->OnSdlEvent(event)) return true;
    }
    return false;
}

} // namespace Platform
