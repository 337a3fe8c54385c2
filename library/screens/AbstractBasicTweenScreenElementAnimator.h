#pragma once

#include "library/screens/AbstractScreenElementAnimator.h"
#include "platform/tween/Tween.h"

namespace Vornkit::Assembly::Screens::Animators::Abstract {

// An animator whose animation is one tween: the tween's completion finishes the toggle, and a
// cancel kills it without completing.
class AbstractBasicTweenScreenElementAnimator : public AbstractScreenElementAnimator {
public:
    const Platform::Tween& GetTween() const { return tween_; }
    // Finishes the toggle when `tween` completes, runs it in real time exactly when the element's
    // durations do not follow the time scale, and keeps it as the running tween.
    void SetTween(Platform::Tween tween);

    void Cancel() override { tween_.Kill(false); }

private:
    Platform::Tween tween_;
};

} // namespace Vornkit::Assembly::Screens::Animators::Abstract
