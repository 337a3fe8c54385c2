#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace Platform {

class FieldReader;

// A UI element that raises Clicked when it is clicked while it can be used. It needs a raycast
// target (an image) on its object or below it to be hit. It takes the press of every touch that
// begins on it (so a pointer-down handler further up never steals its click).
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, active and enabled, and no canvas group above forbids interaction.
    bool IsInteractable() const;

    // Between a press while interactable and the end of that touch.
    bool IsPressed() const { return pressed_ && IsInteractable(); }

    // Raised on every click while IsInteractable().
    Event<>& Clicked() { return clicked_; }

    // Scene data: "interactable".
    void ReadFields(FieldReader& fields);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnDisable() override;

private:
    Event<> clicked_;
    int pressedBy_ = 0; // the finger id of the touch pressing the button
    bool pressed_ = false;
    bool interactable_ = true;
};

} // namespace Platform
