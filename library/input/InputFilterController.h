#pragma once

#include "platform/core/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace Vornkit::Assembly::Input {

// Placed on a UI panel: while the input controller knows any filters, touches count only while one
// of them is pressed. It is pressed from a pointer-down on its element to the following pointer-up.
class InputFilterController : public Platform::Component,
                              public Platform::IPointerDownHandler,
                              public Platform::IPointerUpHandler {
public:
    bool IsTouching() const { return isTouching_; }

    void OnPointerDown(const Platform::PointerEventData& eventData) override;
    void OnPointerUp(const Platform::PointerEventData& eventData) override;

private:
    bool isTouching_ = false;
};

} // namespace Vornkit::Assembly::Input
