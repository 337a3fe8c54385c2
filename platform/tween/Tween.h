#pragma once

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenFunction.h"
#include "platform/tween/TweenTarget.h"

namespace Platform {

class TweenEngine;
namespace TweenDetail {
struct Record;
}

// A handle to a running tween (a value tween, a punch, a shake or a sequence). It is an index and
// a generation: once the tween has completed or been killed its record may be reused, and every
// call through an old handle does nothing (queries read as finished). Copy it freely; a default
// handle is null.
//
// Setters return the handle, for chaining. Timing setters (delay, loops, speed, From) take effect
// only before the tween starts and before it is added to a sequence; SetEase and callbacks may
// change at any time. A handle that outlives the engine that made it reads as dead: every call on it
// does nothing, as on any stale handle.
//
// Callback order over a tween's life: OnStart (when its delay has run out), OnUpdate (after every
// step that wrote the value, including the last), OnStepComplete (at the end of every cycle),
// OnComplete (once, when it reaches its end or is completed), OnKill (once, last, whenever it
// dies: completed, killed, or lost its target). A tween killed without completion, or whose
// target is gone, never calls OnComplete.
class Tween {
public:
    Tween() = default;

    // Still running (not completed, not killed). A tween inside a running sequence is active.
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // The easing of the progress; the engine's default ease when not set. Punches and shakes
    // follow their own formulas and ignore it.
    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; negative values count as 0.
    Tween& SetDelay(float seconds);
    // count cycles (1 = play once); -1 (or any negative count) loops for ever. 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on the unscaled clock (true) or on game time, which follows the time scale (false).
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Playback speed of this tween alone; negative values count as 0.
    Tween& SetSpeed(float speed);
    // The end value is taken as an offset from the start value (read when the tween starts).
    Tween& SetRelative(bool relative = true);

    // 'From' tweens: the value jumps at once to the start value and animates to the end.
    // From() swaps: the given end value becomes the start and the current value the end.
    // From(v) keeps the end value and starts from v. The type of v must match the tween's.
    Tween& From();
    Tween& From(float start);
    Tween& From(const Vector2& start);
    Tween& From(const Vector3& start);
    Tween& From(const Color& start);
    Tween& From(const Quaternion& start);

    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    // Replaces the completion callback (there is one).
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);
    // Takes the completion callback out (empty if none), so that a caller can wrap it.
    TweenCallback TakeOnComplete();

    // Stops the tween. With complete, it first jumps to its end and calls OnComplete. A tween
    // inside a sequence is controlled by the sequence: these calls do nothing on it.
    void Kill(bool complete = false);
    // Kill(true). An endless loop completes at the end of the cycle it is in.
    void Complete();
    void Pause();
    void Play();

    // One cycle's duration and the delay, in seconds (0 for a stale handle).
    float Duration() const;
    float Delay() const;
    // Seconds played since the start (after the delay), over all cycles.
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenEngine;
    Tween(const TweenEngine& engine, std::uint32_t index, std::uint32_t generation);
    // The engine that made the handle, while it lives; null after it is gone (or for a default handle).
    TweenEngine* Engine() const;
    std::uint64_t EngineSerial() const { return engineSerial_; }
    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }

private:
    template <typename T>
    Tween& FromValue(const T& start);
    // The handle's live record in `engine` (null for a dead handle or engine).
    TweenDetail::Record* FindIn(TweenEngine* engine) const;
    TweenDetail::Record* FindControllableIn(TweenEngine* engine) const;

    // The engine by its serial, not its address: a handle never touches an engine that is gone.
    std::uint64_t engineSerial_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace Platform
