#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "platform/core/Coroutine.h"

namespace Platform {

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { Frames, Condition, GameSeconds, RealSeconds };
    Kind kind = Kind::Frames;
    std::int64_t frames = 1;         // Frames: resume this many frames after the wait began
    std::function<bool()> condition; // Condition: resume on the first routine phase it holds
    double seconds = 0.0;            // GameSeconds / RealSeconds: how long
};

using RoutineId = std::uint64_t;

// A coroutine run by the engine's routine phase, written as
//   Routine Blink() { for (;;) { Toggle(); co_await WaitFrames{10}; } }
// and started with Component::StartRoutine. Waits: NextFrame, WaitFrames, WaitUntil, WaitWhile,
// WaitSeconds (game time) and WaitSecondsRealtime. An exception escaping a routine is logged as an
// error and ends that routine only.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
        Coroutines::suspend_always initial_suspend() noexcept { return {}; }
        Coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = Coroutines::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
// A wait is its own awaiter; its state moves into the routine's promise when it suspends.
template <typename Derived>
struct RoutineWaitBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = static_cast<Derived&>(*this).Take(); }
    void await_resume() const noexcept {}
};

// The condition waits are awaited as named variables only:
//     auto loaded = Platform::WaitUntil{[load] { return load->IsDone(); }};
//     co_await loaded;
// GCC 12 destroys temporaries that live across a suspension twice, so `co_await WaitUntil{[p] ...}`
// would release the lambda's captures (a shared_ptr, say) twice. Awaiting a temporary does not
// compile.
template <typename Derived>
struct ConditionWait {
    struct Awaiter {
        Derived& wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle handle) { handle.promise().wait = wait.Take(); }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{static_cast<Derived&>(*this)}; }
    Awaiter operator co_await() && = delete;
};
} // namespace detail

// Resumes in the next frame's routine phase.
struct NextFrame : detail::RoutineWaitBase<NextFrame> {
    RoutineWait Take() { return {RoutineWait::Kind::Frames, 1, {}, 0.0}; }
};

// Resumes after n frames (n below 1 counts as 1).
struct WaitFrames : detail::RoutineWaitBase<WaitFrames> {
    explicit WaitFrames(std::int64_t n = 1) : count(n) {}
    std::int64_t count;
    RoutineWait Take() { return {RoutineWait::Kind::Frames, count < 1 ? 1 : count, {}, 0.0}; }
};

// Resumes on the first routine phase (from the next frame on) at which the condition holds.
// Awaited as a named variable (see ConditionWait).
struct WaitUntil : detail::ConditionWait<WaitUntil> {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    RoutineWait Take() { return {RoutineWait::Kind::Condition, 0, std::move(condition), 0.0}; }
};

// Resumes on the first routine phase (from the next frame on) at which the condition fails.
// Awaited as a named variable (see ConditionWait).
struct WaitWhile : detail::ConditionWait<WaitWhile> {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    RoutineWait Take() {
        return {RoutineWait::Kind::Condition, 0, [c = std::move(condition)] { return !c(); }, 0.0};
    }
};

// Resumes once this many seconds of game time (which follows the time scale) have passed.
struct WaitSeconds : detail::RoutineWaitBase<WaitSeconds> {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    RoutineWait Take() { return {RoutineWait::Kind::GameSeconds, 0, {}, seconds}; }
};

// Resumes once this many real seconds have passed, whatever the time scale.
struct WaitSecondsRealtime : detail::RoutineWaitBase<WaitSecondsRealtime> {
    explicit WaitSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    RoutineWait Take() { return {RoutineWait::Kind::RealSeconds, 0, {}, seconds}; }
};

} // namespace Platform
