#pragma once

#include <cstdint>
#include <memory>

#include "library/miscellaneous/IScaledAnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

// Plays a scaled curve over time and reports its value: once when played, then every frame (game
// or real time) or every physics step, until the time played passes the curve's length.
class AnimationCurvePlayer : public Platform::Component {
public:
    // Which clock drives the player.
    enum class Modes : std::int32_t {
        Scaled = 0,   // every frame, by the frame's game-time step
        Unscaled = 1, // every frame, by the frame's real-time step
        Fixed = 2,    // every physics step, by the fixed step
    };
    // Makes players through the composition container (AnimationCurvePlayerFactory.h).
    class Factory;

    std::shared_ptr<Model::IScaledAnimationCurve> ScaledAnimationCurve;
    Modes Mode = Modes::Scaled;
    // Evaluate (true) or EvaluateUnclamped (false).
    bool Clamped = true;
    // Raised after every tick with the curve's value.
    Platform::Event<float> Tick;
    // Raised once the time played passes the curve's length.
    Platform::Event<> Finish;

    bool IsPlaying() const { return isPlaying_; }
    // Seconds played so far.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }

    // Starts from 0 (also while playing) and ticks at once with a step of 0, so Tick reports the
    // value at time 0 before Play returns. Without a curve: a programmer error; nothing plays.
    void Play();
    // Stops without raising anything.
    void Stop();

    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void Advance(float step);

    bool isPlaying_ = false;
    float time_ = 0.0f;
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
