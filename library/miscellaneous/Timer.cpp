/*
 * Drives a timed run from the per-frame update; expiry and a non-positive duration both end in
 * Complete().
 */
#include "library/miscellaneous/Timer.h"

#include "platform/core/Engine.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

Platform::Promise<void> Timer::Play() {
    if (!playing_) promise_ = Platform::Promise<void>();
    // Keep the run's promise: a Finish handler may start the next run.
    const Platform::Promise<void> run = promise_;
    if (duration_ <= 0.0f) {
        Complete();
    } else {
        started_ = true;
        playing_ = true;
    }
    return run;
}

void Timer::Pause() {
    if (started_) playing_ = false;
}

void Timer::Resume() {
    if (started_) playing_ = true;
}

void Timer::Stop() {
    time_ = 0.0f;
    started_ = false;
    playing_ = false;
}

void Timer::OnFrame() {
    if (!playing_) return;
    const Platform::Time& clock = GetEngine().GetTime();
    time_ += scaledTime_ ? clock.DeltaTime() : clock.UnscaledDeltaTime();
    // Time counted beyond the duration is dropped, so the next run starts from 0.
    if (duration_ <= time_) Complete();
}

void Timer::Complete() {
    // The state goes back to idle before anyone is notified, so a Finish handler that calls Play()
    // starts a new run that this reset cannot wipe out.
    time_ = 0.0f;
    started_ = false;
    playing_ = false;
    const Platform::Promise<void> run = promise_;
    if (run.IsPending()) run.Resolve();
    Finish.Raise();
}

} // namespace Vornkit::Assembly::Miscellaneous::Controller
