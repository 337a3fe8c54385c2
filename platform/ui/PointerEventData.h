#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector.h"

namespace Platform {

// What the event system tells a pointer handler about one touch.
struct PointerEventData {
    // The touch's finger id and its place in this frame's touch list.
    int pointerId = 0;
    int touchIndex = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen pixels, origin at the bottom left.
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    // Where the touch began.
    Vector2 pressPosition{0.0f};
    // The object that took the press (its pointer-down or click handler), if any.
    Ref<SceneObject> pressed;
    // The topmost raycast target under the touch now, if any.
    Ref<SceneObject> hit;
};

} // namespace Platform
