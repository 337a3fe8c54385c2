#pragma once

#include <string>

namespace Platform {

// A component that takes the events of the Animator on its object. When playback passes an event's
// time, the animator calls every receiver on its object with the event's function name, in
// component order; a receiver ignores names it does not know.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

} // namespace Platform
