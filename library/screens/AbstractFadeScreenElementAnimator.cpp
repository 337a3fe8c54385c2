/*
 * Show and hide are one fade with the ends and the ease swapped. FadeTo() either applies the final
 * alpha at once or passes a tween to SetTween(), whose completion callback finishes the toggle.
 */
#include "library/screens/AbstractFadeScreenElementAnimator.h"

#include "platform/core/FieldReader.h"
#include "platform/tween/TweenEngine.h"

namespace Vornkit::Assembly::Screens::Animators::Abstract {

void AbstractFadeScreenElementAnimator::Show(bool instantly) { FadeTo(fade_.x, fade_.y, eases_.show, instantly); }

void AbstractFadeScreenElementAnimator::Hide(bool instantly) { FadeTo(fade_.y, fade_.x, eases_.hide, instantly); }

void AbstractFadeScreenElementAnimator::FadeTo(float from, float to, Platform::Ease ease, bool instantly) {
    // The earlier tween is killed without completing, so it neither competes for the alpha nor
    // finishes the new toggle.
    Cancel();
    if (instantly) {
        ApplyAlpha(to);
        // No tween exists on this path to report completion, so the toggle is finished directly.
        Finish();
        return;
    }
    GetAlpha(); // a target that cannot be faded fails here, before any tween is made
    Platform::Tween tween = Platform::TweenEngine::Of(GetEngine())
                                .To<float>(
                                    *this, [this] { return GetAlpha(); }, [this](float alpha) { ApplyAlpha(alpha); },
                                    to, RealAnimationDuration());
    // The fade starts at the given end, not at the current alpha: with the default range, a show
    // always begins at 0.
    tween.From(from).SetEase(ease);
    SetTween(tween);
}

void AbstractFadeScreenElementAnimator::ReadFields(Platform::FieldReader& fields) {
    AbstractScreenElementAnimator::ReadFields(fields);
    fields("fade", fade_);
    eases_.ReadFrom(fields);
}

} // namespace Vornkit::Assembly::Screens::Animators::Abstract
