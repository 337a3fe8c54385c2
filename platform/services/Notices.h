#pragma once

#include <cstddef>
#include <deque>

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/services/Notice.h"

namespace Platform {

class Engine;

// The notices of a run: failures the game recovers from that a player must know about. Whoever
// meets one posts it here (after logging it); the window shows the recent ones on screen, a
// headless run decides which of them end it.
class Notices final : public EngineSystem {
public:
    // How many notices are kept; older ones are dropped.
    static constexpr std::size_t kKept = 8;

    // The engine's notices (made where the engine is assembled).
    static Notices& Of(Engine& engine);

    explicit Notices(Engine& engine) : engine_(engine) {}

    // Keeps `notice` with the real time of its posting and raises Posted.
    void Post(Notice notice);

    struct Posted {
        Notice notice;
        double realTime = 0.0;
    };
    // The kept notices, oldest first.
    const std::deque<Posted>& Recent() const { return recent_; }
    // The newest notice posted less than `seconds` of real time ago; null when there is none.
    const Notice* Showing(double seconds) const;

    Event<const Notice&>& PostedEvent() { return posted_; }

private:
    Engine& engine_;
    std::deque<Posted> recent_;
    Event<const Notice&> posted_;
};

} // namespace Platform
