#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace Platform {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    // Name of the scene object the entry points at, empty when none was given.
    std::string context;
};

// Receives every entry the log emits.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Keeps what it receives, for tests and for an in-game viewer.
class CapturingLogSink final : public ILogSink {
public:
    void Write(const LogEntry& entry) override { entries_.push_back(entry); }
    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages() const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

// The engine's log: information, warning and error entries written to the console (standard error)
// through spdlog and to any added sinks. Switched off, it drops the information entries only:
// warnings and errors still reach the console and the sinks, so that a failure the game recovers
// from is never silent.
//
// Library code that has no engine at hand writes to Log::Current(): the platform's one pointer per
// thread, set by each Engine to its own log while it lives (and restored when it ends), so that
// engines on several threads each log to their own.
class Log {
public:
    explicit Log(bool console = true);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Info, message, context); }
    void Warning(std::string_view message, const Object* context = nullptr) {
        Write(LogLevel::Warning, message, context);
    }
    void Error(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Error, message, context); }
    void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Whether information entries are emitted.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void SetConsole(bool console) { console_ = console; }
    void AddSink(std::shared_ptr<ILogSink> sink);
    void RemoveSink(const std::shared_ptr<ILogSink>& sink);

    // The log that code without an engine writes to; a log that prints to the console when no
    // engine has set one.
    static Log& Current();
    static Log* SetCurrent(Log* log);

private:
    bool enabled_ = true;
    bool console_ = true;
    std::shared_ptr<spdlog::logger> consoleLogger_;
    std::vector<std::shared_ptr<ILogSink>> sinks_;
};

} // namespace Platform
