#pragma once

#include <typeinfo>

#include "platform/events/Event.h"

namespace Platform {

// Identifies one handler subscribed to a signal bus, so that it can be removed again.
struct SignalSubscription {
    const std::type_info* signal = nullptr;
    EventToken token;

    explicit operator bool() const { return signal != nullptr && static_cast<bool>(token); }
};

} // namespace Platform
