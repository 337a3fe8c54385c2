#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace Platform {
class Camera;
class Text;
class Transform;
} // namespace Platform

namespace Tossmark {

// Where a text placed in the scene shows on the screen, and moving it there without changing its
// depth: the labels over the players use it to stay whole inside the camera's picture and clear
// of each other.
class ScreenFit {
public:
    // Pixels kept clear between a text and the picture's edge.
    static constexpr float kScreenMargin = 4.0f;

    // The text's block on the screen through `camera`, in pixels from the bottom left. False when
    // it is not drawn there: empty, scaled to nothing or partly behind the camera.
    static bool ScreenBoxOf(const Platform::Camera& camera, const Platform::Text& text, Platform::Rect& box);

    // Moves `mover` across the picture at its own depth, so that whatever rides on it moves by
    // `shift` pixels on the screen.
    static void MoveOnScreen(const Platform::Camera& camera, Platform::Transform& mover, Platform::Vector2 shift);

    // The shift that brings `box` inside the camera's picture, less the margin; centred on it
    // where it is wider or taller than the picture.
    static Platform::Vector2 ShiftInsidePicture(const Platform::Camera& camera, const Platform::Rect& box);

    // Moves `mover` just far enough for `text` (on it or below it) to lie whole inside the picture.
    // Returns the text's box on the screen afterwards; false when it is not drawn.
    static bool KeepInside(const Platform::Camera& camera, const Platform::Text& text, Platform::Transform& mover,
                           Platform::Rect& box);
};

} // namespace Tossmark
