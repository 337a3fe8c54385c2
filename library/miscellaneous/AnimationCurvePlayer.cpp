/*
 * Drives a curve by adding clock steps to a played time and raising the value found there. The
 * frame and physics callbacks both feed the same advance step, and the mode lets only one of them
 * act.
 */
#include "library/miscellaneous/AnimationCurvePlayer.h"

#include <cassert>

#include "platform/core/Engine.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

void AnimationCurvePlayer::Play() {
    assert(ScaledAnimationCurve != nullptr && "AnimationCurvePlayer: no curve to play");
    if (ScaledAnimationCurve == nullptr) return;
    time_ = 0.0f;
    isPlaying_ = true;
    Advance(0.0f);
}

void AnimationCurvePlayer::Stop() { isPlaying_ = false; }

void AnimationCurvePlayer::OnFrame() {
    if (!isPlaying_ || Mode == Modes::Fixed) return;
    const Platform::Time& clock = GetEngine().GetTime();
    Advance(Mode == Modes::Scaled ? clock.DeltaTime() : clock.UnscaledDeltaTime());
}

void AnimationCurvePlayer::OnPhysicsStep() {
    if (!isPlaying_ || Mode != Modes::Fixed) return;
    Advance(GetEngine().GetTime().FixedDeltaTime());
}

void AnimationCurvePlayer::Advance(float step) {
    // Hold the curve: a Tick handler may replace or drop the player's curve.
    const std::shared_ptr<Model::IScaledAnimationCurve> curve = ScaledAnimationCurve;
    if (curve == nullptr) return;
    time_ += step;
    const float value = Clamped ? curve->Evaluate(time_) : curve->EvaluateUnclamped(time_);
    Tick.Raise(value);
    // The test is strict, so reaching the length exactly does not finish: a length of 1 with steps
    // of 0.5 ticks at 0, 0.5, 1 and 1.5, then finishes.
    if (time_ > curve->X()) {
        // Cleared before Finish is raised, so a handler can call Play to start over without having
        // that undone here.
        isPlaying_ = false;
        Finish.Raise();
    }
}

} // namespace Vornkit::Assembly::Miscellaneous::Controller
