/*
 * Keeps suspended coroutines in a list and resumes each one when the wait stored in its promise is
 * over. Start and ResumeReady both go through ResumeAt, which runs a routine to its next
 * suspension and then either arms the new wait or destroys the finished frame. Routines may start
 * or stop others while they run, so stopping only marks entries, and Compact removes them once
 * resuming_ is back to 0.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Platform {
namespace {

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

RoutineScheduler::RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    const Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    // Ids count from 1, which leaves 0 free to mean that nothing is left waiting.
    const RoutineId id = ++lastId_;
    entries_.push_back(Entry{handle, &owner, id, 0, 0.0, false, false});
    // Holds off Compact in nested calls, so the index passed to ResumeAt stays valid while the
    // routine runs.
    ++resuming_;
    const bool waiting = ResumeAt(entries_.size() - 1);
    --resuming_;
    if (resuming_ == 0 && dirty_) Compact();
    return waiting ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : entries_) {
        if (entry.id == id) StopEntry(entry);
    }
    if (resuming_ == 0 && dirty_) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries_) {
        if (entry.owner == &owner) StopEntry(entry);
    }
    if (resuming_ == 0 && dirty_) Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& entry : entries_) StopEntry(entry);
    if (resuming_ == 0) Compact();
}

void RoutineScheduler::ResumeReady() {
    ++resuming_;
    // Routines started during this pass already ran up to their first wait; they are not resumed.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The stopped test comes first: a stopped entry may have an empty handle, and IsReady
        // reads the promise through it.
        if (!entries_[i].stopped && IsReady(entries_[i])) ResumeAt(i);
    }
    --resuming_;
    if (resuming_ == 0 && dirty_) Compact();
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::ResumeAt(std::size_t index) {
    // Not const: older libraries declare resume and destroy as non-const members.
    Routine::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    handle.resume();
    // The routine may have started others: the vector may have moved.
    Entry& entry = entries_[index];
    entry.running = false;
    // A routine stopped during its own run still executes up to its next suspension and is
    // destroyed here.
    if (handle.done() || entry.stopped) {
        if (handle.done() && handle.promise().failure) {
            log_.Error("A routine failed: " + Describe(handle.promise().failure));
        }
        entry.stopped = true;
        // The entry is cleared before the frame is destroyed, because destructors of the routine's
        // locals may call back into the scheduler.
        entry.handle = {};
        handle.destroy();
        dirty_ = true;
        return false;
    }
    Arm(entry);
    return true;
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    dirty_ = true;
    // A routine that stops itself is destroyed once it has suspended, never under its own feet.
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::Arm(Entry& entry) {
    const RoutineWait& wait = entry.handle.promise().wait;
    const std::int64_t frame = time_.FrameCount();
    switch (wait.kind) {
        case RoutineWait::Kind::Frames:
            // A wait of 3 begun on frame 10 is ready on frame 13; a wait of 0 is ready on frame
            // 11.
            entry.readyFrame = frame + std::max<std::int64_t>(wait.frames, 1);
            break;
        case RoutineWait::Kind::Condition:
            entry.readyFrame = frame + 1;
            break;
        case RoutineWait::Kind::GameSeconds:
            // Even a wait of 0 seconds lasts until the next frame, as both the frame and the time
            // must be reached.
            entry.readyFrame = frame + 1;
            entry.readyTime = time_.GameTime() + wait.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            entry.readyFrame = frame + 1;
            entry.readyTime = time_.RealTimeSinceStartup() + wait.seconds;
            break;
    }
}

bool RoutineScheduler::IsReady(const Entry& entry) const {
    if (entry.running || time_.FrameCount() < entry.readyFrame) return false;
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Frames:
            return true;
        case RoutineWait::Kind::Condition:
            // An empty condition counts as met, so the routine does not hang.
            return !wait.condition || wait.condition();
        case RoutineWait::Kind::GameSeconds:
            return time_.GameTime() >= entry.readyTime;
        case RoutineWait::Kind::RealSeconds:
            return time_.RealTimeSinceStartup() >= entry.readyTime;
    }
    return true;
}

// Handles do not own their coroutines, so erasing an entry frees no frame: StopEntry or ResumeAt
// must have destroyed it before.
void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
    dirty_ = false;
}

} // namespace Platform
