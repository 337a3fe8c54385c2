/*
 * Compares a requested flag with the displayed state in every frame and starts the matching scale
 * animation when they differ. Creation must come first, because it records the scale that the
 * pop-in and pulse use.
 */
#include "library/views/ExclamationMarkView.h"

#include "library/views/detail/ExclamationTweens.h"
#include "platform/core/Transform.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void ExclamationMarkView::OnCreate() {
    exclamationDefaultScale_ = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Platform::Vector3(0.0f));
}

void ExclamationMarkView::OnFrame() {
    if (show_ == isShowing_) return;
    ToggleExclamation(show_);
    // Updated at once, not when the animation ends, so the same toggle is not restarted in the
    // next frame.
    isShowing_ = show_;
}

void ExclamationMarkView::ToggleExclamation(bool toggle) {
    exclamationTween_.Kill(false);
    Platform::Transform& transform = GetTransform();
    if (!toggle) {
        exclamationTween_ = Detail::PopOut(transform);
        return;
    }
    Platform::Sequence popIn = Detail::PopIn(transform, exclamationDefaultScale_);
    // The sequence dies with this view, so the pulse never starts for a view that is gone.
    popIn.SetTarget(*this).OnComplete(
        [this] { exclamationTween_ = Detail::Pulse(GetTransform(), exclamationDefaultScale_); });
    exclamationTween_ = popIn;
}

} // namespace Vornkit::Assembly::Miscellaneous::View
