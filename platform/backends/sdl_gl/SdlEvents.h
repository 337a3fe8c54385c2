#pragma once

#include <algorithm>
#include <vector>

#include "platform/backends/sdl_gl/ISdlEventSink.h"

namespace Platform {

// The ordered list of event sinks of a window; a sink must be removed before it is destroyed.
class SdlEvents {
public:
    void Add(ISdlEventSink& sink) { sinks_.push_back(&sink); }
    void Remove(ISdlEventSink& sink) { sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), &sink), sinks_.end()); }
    // Hands `event` to the sinks in order until one consumes it; whether one did.
    bool Dispatch(const SDL_Event& event) const;

private:
    std::vector<ISdlEventSink*> sinks_;
};

} // namespace Platform
