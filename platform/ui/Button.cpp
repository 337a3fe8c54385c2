/*
 * Tracks which pointer holds the button down and raises the click event, accepting both press and
 * click only while IsInteractable() is true.
 */
#include "platform/ui/Button.h"

#include "platform/core/FieldReader.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform {

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Button::OnPointerDown(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    pressed_ = true;
    pressedBy_ = eventData.pointerId;
}

void Button::OnPointerUp(const PointerEventData& eventData) {
    // Releases of other pointers leave the press alone; after a second press, only the newer
    // pointer's release ends it.
    if (eventData.pointerId == pressedBy_) pressed_ = false;
}

void Button::OnDisable() { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (IsInteractable()) clicked_.Raise();
}

void Button::ReadFields(FieldReader& fields) { fields("interactable", interactable_); }

} // namespace Platform
