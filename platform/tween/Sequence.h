#pragma once

#include "platform/tween/Tween.h"

namespace Platform {

// A tween made of a timeline of other tweens and callbacks. Tweens added to a sequence belong to
// it: they are played, completed and killed by it, and their own handles control nothing.
// Build it in the frame it is made (before the engine's next update): a tween can join one
// sequence only, before it has started, and not with endless loops.
//
// Timeline rules: Append puts an item at the current end; Join at the time of the last item
// added; Insert at a given time; intervals extend the end. A tween item spans its delay plus all
// its cycles. The sequence's duration is the end of its last item. Items are played in the order
// they were added; callbacks fire when the play head reaches their time moving forward (in every
// forward cycle), never while a yoyo cycle plays backwards. A sequence with a tween whose target is
// gone is killed without completing.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& Prepend(Tween tween);
    // Negative intervals count as 0.
    Sequence& AppendInterval(float seconds);
    // Shifts everything already in the sequence later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);
    // Links the sequence's life to an object: Kill(target) finds it, and it dies with the object
    // (killed without completing, like any tween whose target is gone).
    Sequence& SetTarget(TweenTarget target);

private:
    friend class TweenEngine;
    using Tween::Tween;
};

} // namespace Platform
