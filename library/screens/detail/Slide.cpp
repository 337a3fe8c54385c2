/*
 * Carries out the slides for both axes, either as a jump or as a tween handed to the animator. An
 * instant call reports Finish itself, since no tween exists to signal the end.
 */
#include "library/screens/detail/Slide.h"

#include "library/screens/AbstractBasicTweenScreenElementAnimator.h"
#include "platform/tween/PropertyTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/RectTransform.h"

namespace Vornkit::Assembly::Screens::detail {

namespace {
Platform::Tween SlideAxis(Platform::RectTransform& rect, int axis, float to, float duration) {
    return axis == 0 ? Platform::PropertyTweens::AnchorPosX(rect, to, duration)
                     : Platform::PropertyTweens::AnchorPosY(rect, to, duration);
}
} // namespace

void Slide::Show(const Platform::Vector3& resting, const Platform::Vector2& from, Platform::Ease ease, bool instantly) {
    if (instantly) {
        rect.SetAnchoredPosition({resting.x, resting.y});
        animator.Finish();
        return;
    }
    Platform::Tween tween = SlideAxis(rect, axis, resting[axis], animator.RealAnimationDuration());
    // The tween's target is the resting value and From sets its start: resting at -50 with `from`
    // at 200, it runs from 200 to -50.
    tween.From(from[axis]).SetEase(ease);
    animator.SetTween(tween);
}

void Slide::Hide(const Platform::Vector2& to, Platform::Ease ease, bool instantly) {
    // Otherwise a show still running would keep writing the position while the hide moves it.
    Platform::TweenEngine::Of(rect.GetEngine()).Kill(&rect);
    if (instantly) {
        rect.SetAnchoredPosition(to);
        animator.Finish();
        return;
    }
    Platform::Tween tween = SlideAxis(rect, axis, to[axis], animator.RealAnimationDuration());
    tween.SetEase(ease);
    animator.SetTween(tween);
}

} // namespace Vornkit::Assembly::Screens::detail
