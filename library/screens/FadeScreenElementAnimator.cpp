/*
 * Connects the shared fade to a FadeTarget on the element's object, which is kept once taken.
 */
#include "library/screens/FadeScreenElementAnimator.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

void FadeScreenElementAnimator::OnConstructed() {
    target_ = FadeTarget::Of(Owner());
    // An element standing at alpha 0.8 gets the pair 0 and 0.8.
    SetFade({0.0f, target_->Alpha()});
}

void FadeScreenElementAnimator::OnInitialize() {
    AbstractFadeScreenElementAnimator::OnInitialize();
    // Only takes the target; an object with nothing to fade fails at its first alpha access.
    RequireTarget();
}

FadeTarget& FadeScreenElementAnimator::RequireTarget() {
    if (!target_) target_ = FadeTarget::Of(Owner());
    return *target_;
}

float FadeScreenElementAnimator::GetAlpha() { return RequireTarget().Alpha(); }

void FadeScreenElementAnimator::ApplyAlpha(float alpha) { RequireTarget().SetAlpha(alpha); }

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
