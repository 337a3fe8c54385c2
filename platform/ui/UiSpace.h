#pragma once

#include "platform/input/ScreenMetrics.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace Platform {

class Camera;
class Canvas;
class RectTransform;

// Conversions between the spaces the UI meets: the screen (pixels, origin at the bottom left),
// the viewport (0..1 across the screen), a UI rectangle's local space (its pivot at the origin),
// canvas positions (canvas units from the canvas centre, the anchored position of an element
// anchored at the centre), and the 3D world seen through a camera.
//
// Under a root canvas the UI's world space is the screen itself, so the world position of a UI
// element is its screen point (x, y).
class UiSpace {
public:
    static Vector2 UiWorldToScreenPoint(const Vector3& uiWorld) { return {uiWorld.x, uiWorld.y}; }

    static Vector2 ScreenToViewportPoint(const Vector2& screen, const ScreenMetrics& metrics);
    static Vector2 ViewportToScreenPoint(const Vector2& viewport, const ScreenMetrics& metrics);

    // The point of `rect`'s plane under a screen point, in its local space. False when the
    // rectangle is collapsed (a scale of 0) or seen edge-on; `local` is then left alone.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, Vector2& local);
    static Vector2 LocalPointInRectangleToScreenPoint(const RectTransform& rect, const Vector2& local);
    // The rectangle's extent on the screen, in pixels from the bottom left (its corners' span; a
    // rotated rectangle gives the box of two opposite corners).
    static Rect ScreenRectOf(const RectTransform& rect);
    // Whether a screen point falls inside the rectangle (minimum edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen);

    // Canvas positions of a root canvas.
    static Vector2 ScreenToCanvasPosition(const Canvas& canvas, const Vector2& screen);
    static Vector2 CanvasPositionToScreenPoint(const Canvas& canvas, const Vector2& position);
    static Vector2 ViewportToCanvasPosition(const Canvas& canvas, const Vector2& viewport);

    // A world point seen by `camera`, as a local point of `rect`. False when the point is behind
    // the camera or the rectangle cannot be hit (see above).
    static bool WorldToLocalPointInRectangle(const Camera& camera, const Vector3& world, const RectTransform& rect,
                                             Vector2& local);
    // The screen box of a local rectangle of `rect` placed in the 3D world and seen by `camera`
    // (its four corners' span). False when a corner is behind the camera; `screen` is then left alone.
    static bool WorldRectToScreenRect(const Camera& camera, const RectTransform& rect, const Rect& local, Rect& screen);
};

} // namespace Platform
