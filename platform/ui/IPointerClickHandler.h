#pragma once

#include "platform/ui/PointerEventData.h"

namespace Platform {

// A component that wants to know when a touch begins and ends on its element: pressed there and
// released over the same element (not when the touch is cancelled).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace Platform
