#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/promise/Promise.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

// Counts a duration down, once a frame, in game time (following the time scale) or real time, and
// then resolves the promise of the run and raises Finish.
//
// States: idle (not started) -> running on Play() with a positive Duration; running <-> paused
// with Pause()/Resume(); running -> idle on completion (promise resolved, then Finish) or on Stop()
// (the promise of that run stays pending for ever). Counting happens in the component's per-frame
// update, so a disabled timer or one on an inactive object does not count.
class Timer : public Platform::Component {
public:
    // Raised after the promise of the run has resolved.
    Platform::Event<> Finish;

    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    // Count game time (true, the default) or real time (false).
    bool ScaledTime() const { return scaledTime_; }
    void SetScaledTime(bool scaled) { scaledTime_ = scaled; }
    // Seconds counted in the current run.
    float CurrentTime() const { return time_; }
    bool IsPlaying() const { return playing_; }

    // Starts (or, from paused, goes on from the time counted so far) and returns the promise of the
    // run. While running it returns the running promise; otherwise a new one, so a run resumed by
    // Play() after Pause() leaves the earlier promise pending. With Duration 0 or less the run
    // completes within the call: the promise is resolved and Finish raised before Play returns.
    Platform::Promise<void> Play();
    // Holds the count; only once started.
    void Pause();
    // Goes on counting; only once started.
    void Resume();
    // Back to idle with the time at 0; the promise is neither resolved nor rejected.
    void Stop();
    // The time back to 0; nothing else changes.
    void Reset() { time_ = 0.0f; }

    void OnFrame() override;

private:
    void Complete();

    float duration_ = 0.0f;
    float time_ = 0.0f;
    bool started_ = false;
    bool playing_ = false;
    bool scaledTime_ = true;
    Platform::Promise<void> promise_;
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
