/*
 * Prepares a tween for the toggle before keeping it for Cancel(). An inactive tween is kept too,
 * but gets no completion callback or time setting.
 */
#include "library/screens/AbstractBasicTweenScreenElementAnimator.h"

namespace Vornkit::Assembly::Screens::Animators::Abstract {

void AbstractBasicTweenScreenElementAnimator::SetTween(Platform::Tween tween) {
    if (tween.IsActive()) {
        // The callback looks the animator up through a Ref when the tween completes, and does
        // nothing if Get() returns null.
        const Platform::Ref<AbstractBasicTweenScreenElementAnimator> self(this);
        tween.OnComplete([self] {
            if (AbstractBasicTweenScreenElementAnimator* animator = self.Get()) animator->Finish();
        });
        tween.SetIgnoreTimeScale(!ScaledTime());
    }
    tween_ = tween;
}

} // namespace Vornkit::Assembly::Screens::Animators::Abstract
