/*
 * Hooks the flourish into the screen's toggle steps: the step before showing prepares the text and
 * remembers the resting scale, the step after it plays the flourish if one was requested.
 */
#include "library/views/AbstractLevelIncreaseView.h"

#include "platform/core/Transform.h"

namespace Vornkit::Assembly::Miscellaneous::View {

using Platform::Promise;

Promise<void> AbstractLevelIncreaseView::OnPreToggle(bool toggle, bool instantly) {
    if (toggle) {
        WriteLevelText(GetCurrentText());
        if (!showLevelIncreased_) WriteLevelText(GetUpdatedText());
        // Kept from the first show, so later flourishes start from the same scale.
        if (!startScale_) startScale_ = GetTransform().LocalScale();
    }
    return AbstractIncreaseView::OnPreToggle(toggle, instantly);
}

Promise<void> AbstractLevelIncreaseView::OnPostToggle(bool toggle, bool instantly) {
    Promise<void> base = AbstractIncreaseView::OnPostToggle(toggle, instantly);
    if (!toggle || !showLevelIncreased_) return base;
    showLevelIncreased_ = false;
    return Play(startScale_.value_or(GetTransform().LocalScale()));
}

} // namespace Vornkit::Assembly::Miscellaneous::View
