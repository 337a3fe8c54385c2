/*
 * Passes each entry that gets through the level check to the console logger and then to the sinks
 * in the order they were added. A pointer per thread picks the log that Current returns.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/Object.h"

namespace Platform {
namespace {

// Per thread, so that engines running side by side on threads each keep their own.
thread_local Log* currentLog = nullptr;

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::vector<std::string> CapturingLogSink::Messages() const {
    std::vector<std::string> messages;
    messages.reserve(entries_.size());
    for (const auto& entry : entries_) messages.push_back(entry.message);
    return messages;
}

// The logger is built even with the console off, so that SetConsole can switch it on later. It is
// not registered with spdlog, whose registry refuses duplicate names, so several logs can coexist.
Log::Log(bool console)
    : console_(console),
      consoleLogger_(
          std::make_shared<spdlog::logger>("tossmark", std::make_shared<spdlog::sinks::stderr_color_sink_mt>())) {
    consoleLogger_->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
}

Log::~Log() {
    // Clears the pointer of the destroying thread, and only if it still points here, so another
    // log made current since then stays.
    if (currentLog == this) currentLog = nullptr;
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    if (!enabled_ && level == LogLevel::Info) return;
    if (console_) {
        if (context != nullptr) {
            // The message is an argument, not the format string, so braces in it print as they
            // are.
            consoleLogger_->log(ToSpdlog(level), "{} (at {})", message, context->Name());
        } else {
            consoleLogger_->log(ToSpdlog(level), "{}", message);
        }
    }
    if (sinks_.empty()) return;
    LogEntry entry{level, std::string(message), context ? context->Name() : std::string()};
    // A sink must not add or remove sinks from its Write, as that would change the list during
    // this loop.
    for (const auto& sink : sinks_) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) { sinks_.push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

Log& Log::Current() {
    if (currentLog != nullptr) return *currentLog;
    // Built on first need and shared by the threads that have set no log.
    static Log fallback;
    return fallback;
}

// The caller keeps the returned pointer to restore it later; null brings the fallback back.
Log* Log::SetCurrent(Log* log) {
    Log* previous = currentLog;
    currentLog = log;
    return previous;
}

} // namespace Platform
