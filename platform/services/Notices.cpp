/*
 * Keeps a bounded queue of timestamped notices: Post appends at the back, trims the front and
 * raises the event with the stored notice, while Showing looks only at the back.
 */
#include "platform/services/Notices.h"

#include "platform/core/Engine.h"

namespace Platform {

Notices& Notices::Of(Engine& engine) { return engine.GetSystem<Notices>(); }

void Notices::Post(Notice notice) {
    recent_.push_back({std::move(notice), engine_.GetTime().RealTimeSinceStartup()});
    if (recent_.size() > kKept) recent_.pop_front();
    posted_.Raise(recent_.back().notice);
}

const Notice* Notices::Showing(double seconds) const {
    if (recent_.empty()) return nullptr;
    const Posted& newest = recent_.back();
    // Posted at 10.0 with a window of 5, a notice shows at 14.9 and is gone at 15.0.
    if (engine_.GetTime().RealTimeSinceStartup() - newest.realTime >= seconds) return nullptr;
    return &newest.notice;
}

} // namespace Platform
