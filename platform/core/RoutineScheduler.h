#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Platform {

class Component;
class Time;
class Log;

// Runs the routines of every component. Owned by the engine; resumed in the routine phase.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns 0 when it finished without waiting.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void StopEverything();

    // The routine phase of a frame: resumes every routine whose wait is over.
    void ResumeReady();

    int RunningCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        RoutineId id = 0;
        std::int64_t readyFrame = 0;
        double readyTime = 0.0;
        bool stopped = false;
        bool running = false;
    };

    // Resumes the entry; false when the routine has ended (finished, failed or stopped).
    bool ResumeAt(std::size_t index);
    void StopEntry(Entry& entry);
    void Arm(Entry& entry);
    bool IsReady(const Entry& entry) const;
    void Compact();

    const Time& time_;
    Log& log_;
    std::vector<Entry> entries_;
    RoutineId lastId_ = 0;
    bool dirty_ = false;
    int resuming_ = 0;
};

} // namespace Platform
