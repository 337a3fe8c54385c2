/*
 * Stamps analytics events, writes them to a file and keeps the latest in memory. Both kinds of
 * Track call fill in an event and pass it to Record, which adds the session, number and time, lets
 * Append write it, and then stores it.
 */
#include "platform/services/AnalyticsSink.h"

#include <cassert>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {

std::string NewSessionId() {
    std::random_device entropy;
    // Two 32-bit draws form one 64-bit number, padded with zeros to 16 digits.
    const std::uint64_t id = (static_cast<std::uint64_t>(entropy()) << 32) | entropy();
    return fmt::format("{:016x}", id);
}

} // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path file, Log& log, const Time* time)
    : path_(std::move(file)), log_(log), time_(time), session_(NewSessionId()) {}

AnalyticsSink::~AnalyticsSink() = default;

void AnalyticsSink::TrackProgression(ProgressionStatus status, std::vector<std::string> levels) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.status = status;
    event.levels = std::move(levels);
    Record(std::move(event));
}

void AnalyticsSink::TrackCustomEvent(std::string name, nlohmann::json properties) {
    assert((properties.is_object() || properties.is_null()) && "custom event properties must be a JSON object");
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Custom;
    event.name = std::move(name);
    // For null the event keeps the shared empty object, so ToJson can still dereference it.
    if (!properties.is_null()) event.properties = std::make_shared<const nlohmann::json>(std::move(properties));
    Record(std::move(event));
}

void AnalyticsSink::TrackCustomEvent(std::string name) { TrackCustomEvent(std::move(name), nlohmann::json()); }

void AnalyticsSink::Record(AnalyticsEvent event) {
    event.session = session_;
    event.sequence = ++lastSequence_;
    event.realTime = time_ != nullptr ? time_->RealTimeSinceStartup() : 0.0;
    // Must come before the move into events_, which empties the local event.
    Append(event);
    // Dropping the oldest before adding keeps the deque from exceeding kKeptEvents.
    if (events_.size() == kKeptEvents) events_.pop_front();
    events_.push_back(std::move(event));
}

void AnalyticsSink::Append(const AnalyticsEvent& event) {
    if (fileFailed_) return;
    if (!file_.is_open()) file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    // Escaped JSON holds no raw line break, so one event is always one line.
    const std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    file_.write(line.data(), static_cast<std::streamsize>(line.size()));
    file_.flush();
    // A failed open leaves the stream in a failed state too, so this one test covers opening,
    // writing and flushing. After a failure fileFailed_ prevents further attempts and repeated log
    // errors.
    if (file_.good()) return;
    fileFailed_ = true;
    file_.close();
    log_.Error("AnalyticsSink: cannot write '" + path_.string() +
               "'; analytics events are kept in memory only from now on");
}

} // namespace Platform
