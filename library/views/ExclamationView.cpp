/*
 * Shows and hides a mark by scaling it, either directly or through tweens. A guarded entry point
 * filters out repeated requests and passes changes on to the method that picks the animation. One
 * tween handle is shared by the pop-in, pulse and shrink, so whichever runs last can be stopped by
 * the next toggle.
 */
#include "library/views/ExclamationView.h"

#include "library/views/detail/ExclamationTweens.h"
#include "platform/core/Transform.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void ExclamationView::OnCreate() {
    // Read before the scale is zeroed, as the later animations need the designed size.
    exclamationDefaultScale_ = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Platform::Vector3(0.0f));
    isShowing_ = false;
}

void ExclamationView::ToggleShow(bool show, bool instantly) {
    if (show == isShowing_) return;
    ToggleExclamation(show, instantly);
    isShowing_ = show;
}

void ExclamationView::ToggleExclamation(bool toggle, bool instantly) {
    exclamationTween_.Kill(false);
    Platform::Transform& transform = GetTransform();
    if (toggle && instantly) {
        transform.SetLocalScale(exclamationDefaultScale_);
        PlayPulse();
    } else if (toggle) {
        Platform::Sequence popIn = Detail::PopIn(transform, exclamationDefaultScale_);
        // The sequence dies with this view, so the pulse never starts for a view that is gone.
        popIn.SetTarget(*this).OnComplete([this] { PlayPulse(); });
        exclamationTween_ = popIn;
    } else if (instantly) {
        transform.SetLocalScale(Platform::Vector3(0.0f));
    } else {
        exclamationTween_ = Detail::PopOut(transform);
    }
}

void ExclamationView::PlayPulse() { exclamationTween_ = Detail::Pulse(GetTransform(), exclamationDefaultScale_); }

} // namespace Vornkit::Assembly::Miscellaneous::View
