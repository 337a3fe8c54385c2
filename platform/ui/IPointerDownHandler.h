#pragma once

#include "platform/ui/PointerEventData.h"

namespace Platform {

// A component that wants to know when a touch begins on its UI element (or on an element below
// it that has no pointer-down handler of its own).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

} // namespace Platform
