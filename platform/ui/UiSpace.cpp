/*
 * Converts between screen pixels, viewport fractions, canvas positions and the local space of UI
 * rectangles. A screen point stands for a line along z in UI world space, and
 * ScreenPointToLocalPointInRectangle meets that line with the element's plane; the hit test and
 * the conversions from screen or world to local points build on it. The functions that take a
 * camera project to the screen first and give up when a projected z is not above 0.
 */
#include "platform/ui/UiSpace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/math/MatrixProducts.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

Vector2 UiSpace::ScreenToViewportPoint(const Vector2& screen, const ScreenMetrics& metrics) {
    const Vector2 size(static_cast<float>(metrics.width), static_cast<float>(metrics.height));
    // A screen without width or height gives 0 on that axis instead of a division by zero. On 1920
    // x 1080, (960, 270) becomes (0.5, 0.25).
    return {size.x > 0.0f ? screen.x / size.x : 0.0f, size.y > 0.0f ? screen.y / size.y : 0.0f};
}

Vector2 UiSpace::ViewportToScreenPoint(const Vector2& viewport, const ScreenMetrics& metrics) {
    return viewport * Vector2(static_cast<float>(metrics.width), static_cast<float>(metrics.height));
}

bool UiSpace::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, Vector2& local) {
    const Matrix4& toWorld = rect.LocalToWorldMatrix();
    // An element scaled to nothing on some axis has no inverse. A uniform scale of 0.01 gives a
    // determinant of 1e-6 and still passes.
    if (std::fabs(glm::determinant(toWorld)) < 1e-12f) return false;
    // The screen point is the line (x, y, t) of UI world space; meet it with the plane z = 0 of
    // the rectangle's local space.
    const Matrix4 toLocal = glm::inverse(toWorld);
    // The fourth component is 1 for the point and 0 for the direction, so that only the point is
    // shifted by the matrix's translation.
    const Vector4 origin = toLocal * Vector4(screen, 0.0f, 1.0f);
    const Vector4 along = toLocal * Vector4(0.0f, 0.0f, 1.0f, 0.0f);
    // Edge-on, within float noise of a quarter turn: the line runs along the plane.
    if (std::fabs(along.z) < 1e-5f * glm::length(Vector3(along))) return false;
    // Solves origin.z + t * along.z = 0: with 6 and 2, t is -3.
    const float t = -origin.z / along.z;
    const Vector2 point(origin.x + t * along.x, origin.y + t * along.y);
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    // Written only on success, so a caller's value survives every false return.
    local = point;
    return true;
}

Vector2 UiSpace::LocalPointInRectangleToScreenPoint(const RectTransform& rect, const Vector2& local) {
    return UiWorldToScreenPoint(rect.TransformPoint(Vector3(local, 0.0f)));
}

Rect UiSpace::ScreenRectOf(const RectTransform& rect) {
    const Rect local = rect.GetRect();
    // Two opposite corners span the element as long as its sides run along the screen axes. Taking
    // the minimum and the absolute difference keeps the size from going negative when the element
    // is mirrored.
    const Vector2 a = LocalPointInRectangleToScreenPoint(rect, {local.x, local.y});
    const Vector2 b = LocalPointInRectangleToScreenPoint(rect, {local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool UiSpace::WorldRectToScreenRect(const Camera& camera, const RectTransform& rect, const Rect& local, Rect& screen) {
    // World-space labels are fitted to the screen several times a frame: the corners go through
    // the rectangle's and the camera's matrices together, each matrix fetched once.
    const Matrix4& toWorld = rect.LocalToWorldMatrix();
    // All four corners are needed, because under a camera any of them can be the outermost. Their
    // order does not matter to the minimum and maximum below.
    const std::array<Vector3, 4> corners{
        Vector3(MatrixProducts::Multiply(toWorld, Vector4(local.Min(), 0.0f, 1.0f))),
        Vector3(MatrixProducts::Multiply(toWorld, Vector4(local.Max(), 0.0f, 1.0f))),
        Vector3(MatrixProducts::Multiply(toWorld, Vector4(local.x, local.YMax(), 0.0f, 1.0f))),
        Vector3(MatrixProducts::Multiply(toWorld, Vector4(local.XMax(), local.y, 0.0f, 1.0f))),
    };
    std::array<Vector3, 4> points;
    camera.WorldToScreenPoints(corners, points);
    // Starting from the opposite extremes lets the first point replace both.
    Vector2 min(std::numeric_limits<float>::max());
    Vector2 max(std::numeric_limits<float>::lowest());
    for (const Vector3& point : points) {
        // One such corner rejects the whole rectangle, and screen keeps its old value.
        if (point.z <= 0.0f) return false;
        min = glm::min(min, Vector2(point));
        max = glm::max(max, Vector2(point));
    }
    screen = Rect::FromMinMax(min, max);
    return true;
}

bool UiSpace::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen) {
    Vector2 local;
    // The order matters: local has a value only once the conversion has succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.GetRect().Contains(local);
}

Vector2 UiSpace::ScreenToCanvasPosition(const Canvas& canvas, const Vector2& screen) {
    // Canvas positions are measured from the canvas centre, whatever its pivot. If the conversion
    // fails, local stays at zero, which is the pivot, and the result is the pivot's offset from
    // the centre.
    Vector2 local(0.0f);
    ScreenPointToLocalPointInRectangle(canvas.GetRectTransform(), screen, local);
    return local - canvas.GetRectTransform().GetRect().Center();
}

Vector2 UiSpace::CanvasPositionToScreenPoint(const Canvas& canvas, const Vector2& position) {
    // Adding the centre back undoes the subtraction in ScreenToCanvasPosition.
    return LocalPointInRectangleToScreenPoint(canvas.GetRectTransform(),
                                              position + canvas.GetRectTransform().GetRect().Center());
}

Vector2 UiSpace::ViewportToCanvasPosition(const Canvas& canvas, const Vector2& viewport) {
    const Vector2 size = canvas.Size();
    // On a canvas 800 wide, viewport x 0.75 gives 600 - 400 = 200, and 0.5 gives the centre, 0.
    return viewport * size - size * 0.5f;
}

bool UiSpace::WorldToLocalPointInRectangle(const Camera& camera, const Vector3& world, const RectTransform& rect,
                                           Vector2& local) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // Must come before z is dropped, since the two remaining coordinates no longer tell such a
    // point apart.
    if (screen.z <= 0.0f) return false;
    return ScreenPointToLocalPointInRectangle(rect, Vector2(screen), local);
}

} // namespace Platform
