/*
 * Keeps a pressed flag from a UI element's pointer events, which InputController polls to decide
 * whether touches count.
 */
#include "library/input/InputFilterController.h"

namespace Vornkit::Assembly::Input {

void InputFilterController::OnPointerDown(const Platform::PointerEventData& /*eventData*/) { isTouching_ = true; }

void InputFilterController::OnPointerUp(const Platform::PointerEventData& /*eventData*/) { isTouching_ = false; }

} // namespace Vornkit::Assembly::Input
