/*
 * Shows and hides an element by tweening its scale towards the resting value captured at
 * initialization or towards zero. Each call first cancels the running animation, then either sets
 * the end scale and finishes at once, or hands a new tween to the base class.
 */
#include "library/screens/ScaleScreenElementAnimator.h"

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

void ScaleScreenElementAnimator::OnInitialize() {
    AbstractBasicTweenScreenElementAnimator::OnInitialize();
    // Captured before any hide, because a hide leaves the live scale at zero and later shows need
    // the original.
    defaultScale_ = GetTransform().LocalScale();
}

void ScaleScreenElementAnimator::Show(bool instantly) {
    Cancel();
    if (instantly) {
        GetTransform().SetLocalScale(defaultScale_);
        Finish();
        return;
    }
    Platform::Tween tween = Platform::TransformTweens::Scale(GetTransform(), defaultScale_, RealAnimationDuration());
    // From fixes the starting scale, so a show starts there even if a cancelled animation left
    // another value.
    tween.From(defaultScale_ * fromScaleModifier_).SetEase(eases_.show);
    SetTween(tween);
}

void ScaleScreenElementAnimator::Hide(bool instantly) {
    Cancel();
    if (instantly) {
        GetTransform().SetLocalScale(Platform::Vector3(0.0f));
        Finish();
        return;
    }
    Platform::Tween tween =
        Platform::TransformTweens::Scale(GetTransform(), Platform::Vector3(0.0f), RealAnimationDuration());
    // There is no From here: the element shrinks from whatever scale it has now, even partway
    // through a cancelled show.
    tween.SetEase(eases_.hide);
    SetTween(tween);
}

void ScaleScreenElementAnimator::ReadFields(Platform::FieldReader& fields) {
    AbstractScreenElementAnimator::ReadFields(fields);
    fields("fromScaleModifier", fromScaleModifier_);
    eases_.ReadFrom(fields);
}

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
