#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/AnalyticsEvent.h"

namespace Platform {

class Engine;
class Log;
class Time;

// Where the game's analytics go: level progression and custom events. Each event is appended to a
// file as one JSON line (see AnalyticsEvent::ToJson), flushed to the operating system at once, so a
// crash loses none; the latest kKeptEvents stay in memory too (Events(), for tests and tools), so a
// long run's memory does not grow with its events.
//
// Analytics never stop the game: a file that cannot be opened or written is reported once as a
// log error naming it, and the events are then kept in memory only.
class AnalyticsSink {
public:
    // The file's name inside the user data folder.
    static constexpr const char* kFileName = "analytics.jsonl";
    // Enough for a level's events several times over.
    static constexpr std::size_t kKeptEvents = 256;

    // A sink appending to `file` (made on the first event), reporting to `log` and stamping
    // events with `time`'s real time when given. `log` and `time` must outlive the sink.
    AnalyticsSink(std::filesystem::path file, Log& log, const Time* time = nullptr);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // The engine's sink, writing to its user data folder (made where the engine is assembled).
    static AnalyticsSink& Of(Engine& engine);

    const std::filesystem::path& FilePath() const { return path_; }
    // 16 hex digits drawn from the system's entropy when the sink is made; in every record it writes.
    const std::string& SessionId() const { return session_; }

    // A level started, completed or failed. `levels` names it from the broadest level down
    // (the game sends its version, then the level's safe name).
    void TrackProgression(ProgressionStatus status, std::vector<std::string> levels);
    // A custom event. `properties` must be a JSON object (or null for none). Texts that are not
    // UTF-8 are written with replacement characters.
    void TrackCustomEvent(std::string name, nlohmann::json properties);
    void TrackCustomEvent(std::string name);

    // The latest kKeptEvents events received, oldest first (all of them are in the file).
    const std::deque<AnalyticsEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    void Record(AnalyticsEvent event);
    void Append(const AnalyticsEvent& event);

    std::filesystem::path path_;
    Log& log_;
    const Time* time_;
    std::ofstream file_;
    bool fileFailed_ = false;
    std::string session_;
    std::uint64_t lastSequence_ = 0;
    std::deque<AnalyticsEvent> events_;
};

} // namespace Platform
