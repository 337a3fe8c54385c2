#pragma once

#include "platform/ui/PointerEventData.h"

namespace Platform {

// A component that wants to know when a touch that was pressed on its element ends, wherever
// the finger is then (also when the touch is cancelled).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace Platform
