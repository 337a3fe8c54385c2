/*
 * Turns a transform's move, turn or scale handle into strokes in screen pixels, finds the stroke
 * under the pointer, and converts pointer rays into changes of the live transform. Picking
 * measures distances to the same strokes that are drawn, so shape and reach stay in step.
 * BeginDrag records the starting state in drag_, Drag works out the new pose from that state, and
 * EndDrag or CancelDrag empties it. The helpers that Drag calls read drag_ without checking it, so
 * they may run only while it is set.
 */
#include "platform/editor/TransformHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/editor/RayIntersections.h"
#include "platform/render/Camera.h"

namespace Platform {
namespace {

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
// The share of an axis's length taken by its arrow head.
constexpr float kArrowShare = 0.22f;

// The highlight is tested first so that it overrides the axis colour. The centre falls to the
// default, which is partly transparent.
Color PartColor(HandlePart part, HandlePart highlighted) {
    if (part == highlighted) return {1.0f, 0.85f, 0.1f, 1.0f};
    switch (part) {
        case HandlePart::X:
            return {0.92f, 0.22f, 0.22f, 1.0f};
        case HandlePart::Y:
            return {0.35f, 0.82f, 0.22f, 1.0f};
        case HandlePart::Z:
            return {0.22f, 0.45f, 0.95f, 1.0f};
        default:
            return {0.95f, 0.95f, 0.95f, 0.75f};
    }
}

Vector3 WorldAxis(int axis) {
    Vector3 direction(0.0f);
    direction[axis] = 1.0f;
    return direction;
}

Vector2 Screen(const Camera& camera, const Vector3& world) { return Vector2(camera.WorldToScreenPoint(world)); }

// The nearest point is a + ab * t, with t clamped to the segment's ends. For a = (0,0), b = (10,0)
// and p = (13,4), t is clamped from 1.3 to 1 and the distance is 5. A segment of no length uses t
// = 0, which avoids dividing by zero.
float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// No points give infinity, so an empty stroke is never in reach.
float DistanceToLine(const Vector2& p, const std::vector<Vector2>& points) {
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        nearest = std::min(nearest, DistanceToSegment(p, points[i], points[i + 1]));
    }
    if (points.size() == 1) nearest = glm::length(p - points[0]);
    return nearest;
}

// Inside a convex polygon of either winding.
bool InsideConvex(const Vector2& p, const std::vector<Vector2>& points) {
    if (points.size() < 3) return false;
    float sign = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % points.size()];
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on the edge's line favours neither side, so a point on the border still counts
        // as inside.
        if (side == 0.0f) continue;
        if (sign == 0.0f) sign = side;
        if ((side > 0.0f) != (sign > 0.0f)) return false;
    }
    return true;
}

float DistanceToStroke(const Vector2& p, const HandleStroke& stroke) {
    if (stroke.kind == HandleStroke::Kind::Filled) {
        if (InsideConvex(p, stroke.points)) return 0.0f;
        std::vector<Vector2> outline = stroke.points;
        // Repeating the first point closes the outline; without it the last edge would not be
        // measured.
        if (!outline.empty()) outline.push_back(outline.front());
        return DistanceToLine(p, outline);
    }
    return DistanceToLine(p, stroke.points);
}

// A square of half size `half` pixels around a screen point.
std::vector<Vector2> ScreenSquare(const Vector2& centre, float half) {
    return {centre + Vector2(-half, -half), centre + Vector2(half, -half), centre + Vector2(half, half),
            centre + Vector2(-half, half)};
}

// The signed angle from `from` to `to` around `axis`, in degrees.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Both atan2 arguments carry the same product of lengths, so the vectors need not be
    // normalised, but `axis` must be a unit vector and both must lie across it. From +Z to +X
    // around +Y gives +90; results stay within -180 to 180.
    return glm::degrees(std::atan2(glm::dot(glm::cross(from, to), axis), glm::dot(from, to)));
}

} // namespace

void TransformHandle::SetMode(HandleMode mode) {
    // Drag chooses its calculation by mode_, while drag_ holds values recorded for the mode at the
    // start, so the two must not part during a drag.
    if (!drag_) mode_ = mode;
}

void TransformHandle::ScaleSizes(float factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors. Accepted
    // factors multiply up: 2 applied twice gives four times the size.
    if (!(factor > 0.0f)) return;
    settings_.lengthPixels *= factor;
    settings_.grabPixels *= factor;
    settings_.centrePixels *= factor;
    settings_.boxPixels *= factor;
}

// The view is 2 * depth * tan(fov / 2) world units high at that depth, shared among the viewport's
// pixels. With a field of view of 60 degrees, depth 10 and 1000 pixels, one pixel covers about
// 0.0115 units. Zero tells Strokes to draw nothing, so nothing can be picked either.
float TransformHandle::WorldPerPixel(const Camera& camera, const Vector3& world) {
    const float depth = camera.WorldToScreenPoint(world).z;
    if (depth <= camera.NearClipPlane()) return 0.0f;
    const float pixelHeight = std::max(camera.PixelRect().height, 1.0f);
    return 2.0f * depth * std::tan(glm::radians(camera.FieldOfView()) * 0.5f) / pixelHeight;
}

Vector3 TransformHandle::AxisDirection(const Transform& target, int axis) const {
    // Local scale acts along the object's own axes, so the handle has to turn with the object.
    if (mode_ == HandleMode::Scale) return glm::normalize(target.Rotation() * WorldAxis(axis));
    return WorldAxis(axis);
}

std::vector<HandleStroke> TransformHandle::Strokes(const Camera& camera, const Transform& target,
                                                   HandlePart highlighted) const {
    std::vector<HandleStroke> strokes;
    const Vector3 centre = target.Position();
    const float perPixel = WorldPerPixel(camera, centre);
    if (perPixel <= 0.0f) return strokes;
    const float length = settings_.lengthPixels * perPixel;
    switch (mode_) {
        case HandleMode::Move:
            AddMoveStrokes(camera, centre, length, strokes);
            break;
        case HandleMode::Turn:
            AddTurnStrokes(camera, centre, length, strokes);
            break;
        case HandleMode::Scale:
            AddScaleStrokes(camera, target, length, strokes);
            break;
    }
    // The Add functions leave the colour empty; it is filled in here for all modes at once.
    for (HandleStroke& stroke : strokes) stroke.color = PartColor(stroke.part, highlighted);
    return strokes;
}

void TransformHandle::AddMoveStrokes(const Camera& camera, const Vector3& centre, float length,
                                     std::vector<HandleStroke>& out) const {
    // Dividing by lengthPixels recovers the world units per pixel. The result is half the square's
    // side: 14 pixels make a square 28 across when seen face on.
    const float square = settings_.centrePixels * (length / settings_.lengthPixels);
    // The centre is a square lying in the horizontal plane it drags on.
    HandleStroke plane{HandlePart::Centre, HandleStroke::Kind::Filled, {}, {}, 1.0f};
    for (const Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
        plane.points.push_back(Screen(camera, centre + Vector3(corner.x, 0.0f, corner.y) * square));
    }
    out.push_back(plane);
    const Vector2 origin = Screen(camera, centre);
    for (int axis = 0; axis < 3; ++axis) {
        // Relies on X, Y and Z having the values 0, 1 and 2; BeginDrag and the drag functions cast
        // back the same way.
        const auto part = static_cast<HandlePart>(axis);
        const Vector3 direction = WorldAxis(axis);
        const Vector2 neck = Screen(camera, centre + direction * length * (1.0f - kArrowShare));
        const Vector2 tip = Screen(camera, centre + direction * length);
        out.push_back({part, HandleStroke::Kind::Line, {origin, neck}, {}, 3.0f});
        const Vector2 along = tip - neck;
        const float alongLength = glm::length(along);
        // The head's base runs across the arrow on the screen, boxPixels to either side. An axis
        // pointing almost at the camera has no usable direction there, so the width becomes zero
        // instead of dividing by a tiny length.
        const Vector2 side =
            alongLength > 0.5f ? Vector2(-along.y, along.x) / alongLength * settings_.boxPixels : Vector2(0.0f);
        out.push_back({part, HandleStroke::Kind::Filled, {neck - side, neck + side, tip}, {}, 1.0f});
    }
}

void TransformHandle::AddTurnStrokes(const Camera& camera, const Vector3& centre, float length,
                                     std::vector<HandleStroke>& out) const {
    const int segments = std::max(settings_.ringSegments, 8);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 u = WorldAxis((axis + 1) % 3);
        const Vector3 v = WorldAxis((axis + 2) % 3);
        HandleStroke ring{static_cast<HandlePart>(axis), HandleStroke::Kind::Line, {}, {}, 3.0f};
        // The end is included so that the last point meets the first: 64 segments take 65 points.
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            ring.points.push_back(Screen(camera, centre + (u * std::cos(angle) + v * std::sin(angle)) * length * 0.9f));
        }
        out.push_back(std::move(ring));
    }
}

void TransformHandle::AddScaleStrokes(const Camera& camera, const Transform& target, float length,
                                      std::vector<HandleStroke>& out) const {
    const Vector3 centre = target.Position();
    const Vector2 origin = Screen(camera, centre);
    out.push_back(
        {HandlePart::Centre, HandleStroke::Kind::Filled, ScreenSquare(origin, settings_.boxPixels * 1.2f), {}, 1.0f});
    for (int axis = 0; axis < 3; ++axis) {
        const auto part = static_cast<HandlePart>(axis);
        // Only the end point is projected; the box around it is built in pixels, so it keeps its
        // size however the axis is tilted.
        const Vector2 end = Screen(camera, centre + AxisDirection(target, axis) * length);
        out.push_back({part, HandleStroke::Kind::Line, {origin, end}, {}, 3.0f});
        out.push_back({part, HandleStroke::Kind::Filled, ScreenSquare(end, settings_.boxPixels), {}, 1.0f});
    }
}

HandlePart TransformHandle::PartAt(const Camera& camera, const Transform& target, const Vector2& screen) const {
    HandlePart nearestPart = HandlePart::None;
    float nearest = settings_.grabPixels;
    for (const HandleStroke& stroke : Strokes(camera, target)) {
        const float distance = DistanceToStroke(screen, stroke);
        // The centre is added before the axes that start inside it, so a hit within it returns
        // before they can compete. A near miss is compared by distance like any other stroke.
        if (stroke.part == HandlePart::Centre && distance <= 0.0f) return HandlePart::Centre;
        // On equal distances the later stroke wins, and a distance of exactly grabPixels is still
        // in reach.
        if (distance <= nearest) {
            nearest = distance;
            nearestPart = stroke.part;
        }
    }
    return nearestPart;
}

bool TransformHandle::BeginDrag(const Camera& camera, Transform& target, const Vector2& screen) {
    if (drag_) return false;
    const HandlePart part = PartAt(camera, target, screen);
    if (part == HandlePart::None) return false;
    DragState drag;
    drag.target = Ref<Transform>(target);
    drag.part = part;
    drag.startLocal = TransformPose::Of(target);
    drag.startPosition = target.Position();
    drag.startRotation = target.Rotation();
    drag.startScreen = screen;
    // Fixed for the whole drag so that DragScale keeps one ratio; the lower bound keeps its
    // divisor above zero.
    drag.handleLength = std::max(settings_.lengthPixels * WorldPerPixel(camera, drag.startPosition), 1.0e-4f);
    // The axis is stored once and not read again during the drag. Centre is not an axis index, so
    // its axis stays zero.
    if (part != HandlePart::Centre) drag.axis = AxisDirection(target, static_cast<int>(part));
    if (!StartPart(drag, camera.ScreenPointToRay(screen))) return false;
    // Stored only after StartPart succeeds, so a refused start leaves no half-filled drag behind.
    drag_ = drag;
    return true;
}

// Records the reference that later pointer positions are measured against, so the object does not
// jump to the pointer when grabbed. It fails when the ray gives no such reference.
bool TransformHandle::StartPart(DragState& drag, const Ray& ray) {
    if (drag.part == HandlePart::Centre) {
        // The centre of the scale handle follows the pointer's travel in pixels and needs no ray.
        if (mode_ != HandleMode::Move) return true;
        const auto t = RayIntersections::Plane(ray, drag.startPosition, kUp);
        if (!t) return false;
        drag.startPoint = ray.GetPoint(*t);
        return true;
    }
    if (mode_ == HandleMode::Turn) {
        const auto t = RayIntersections::Plane(ray, drag.startPosition, drag.axis);
        if (!t) return false;
        drag.lastSpoke = ray.GetPoint(*t) - drag.startPosition;
        // A grab at the very centre gives no direction to measure an angle from.
        return glm::length(drag.lastSpoke) > 1.0e-6f;
    }
    const auto t = RayIntersections::ClosestOnLine(ray, drag.startPosition, drag.axis);
    if (!t) return false;
    drag.startParameter = *t;
    return true;
}

void TransformHandle::Drag(const Camera& camera, const Vector2& screen) {
    if (!drag_) return;
    Transform* target = drag_->target.Get();
    if (target == nullptr) {
        drag_.reset();
        return;
    }
    const Ray ray = camera.ScreenPointToRay(screen);
    // Scale is tested before Centre because both the move and scale handles have a centre; in the
    // other order the scale centre would move the object.
    if (mode_ == HandleMode::Scale) {
        DragScale(*target, ray, screen);
    } else if (drag_->part == HandlePart::Centre) {
        DragPlane(*target, ray);
    } else if (mode_ == HandleMode::Turn) {
        DragTurn(*target, ray);
    } else {
        DragMove(*target, ray);
    }
}

void TransformHandle::DragMove(Transform& target, const Ray& ray) {
    const auto t = RayIntersections::ClosestOnLine(ray, drag_->startPosition, drag_->axis);
    if (!t) return;
    // Worked out from the start rather than the last update, so snapping cannot build up errors.
    // Starting at x = 2 with the grab at 0.5, a parameter of 1.7 gives 3.2 before snapping.
    Vector3 position = drag_->startPosition + drag_->axis * (*t - drag_->startParameter);
    const int axis = static_cast<int>(drag_->part);
    position[axis] = snapping_.Position(position[axis]);
    MoveTo(target, position);
}

void TransformHandle::DragPlane(Transform& target, const Ray& ray) {
    const auto t = RayIntersections::Plane(ray, drag_->startPosition, kUp);
    if (!t) return;
    Vector3 position = drag_->startPosition + (ray.GetPoint(*t) - drag_->startPoint);
    position.x = snapping_.Position(position.x);
    position.z = snapping_.Position(position.z);
    // Height is put back exactly, since the point on the plane may carry rounding error.
    position.y = drag_->startPosition.y;
    MoveTo(target, position);
}

void TransformHandle::MoveTo(Transform& target, const Vector3& world) const {
    // The offset from where the drag began, taken into the parent's space and added to the local
    // position it began at: the local coordinates a move leaves alone keep their exact values, where
    // going back from the world position would leave float noise in them (and in the file).
    const Vector3 offset = world - drag_->startPosition;
    const Transform* parent = target.Parent();
    // The w of 0 leaves out the parent's translation: an offset takes only its rotation and scale.
    const Vector3 local = parent != nullptr ? Vector3(parent->WorldToLocalMatrix() * Vector4(offset, 0.0f)) : offset;
    target.SetLocalPosition(drag_->startLocal.position + local);
}

void TransformHandle::DragTurn(Transform& target, const Ray& ray) {
    const auto t = RayIntersections::Plane(ray, drag_->startPosition, drag_->axis);
    if (!t) return;
    const Vector3 spoke = ray.GetPoint(*t) - drag_->startPosition;
    if (glm::length(spoke) < 1.0e-6f) return;
    // Summed step by step, so that turning past half a circle keeps counting.
    drag_->turnedDegrees += SignedAngle(drag_->lastSpoke, spoke, drag_->axis);
    drag_->lastSpoke = spoke;
    const float degrees = snapping_.Angle(drag_->turnedDegrees);
    // Multiplying on the left turns around the world axis, and starting from startRotation each
    // time avoids drift.
    target.SetRotation(glm::normalize(glm::angleAxis(glm::radians(degrees), drag_->axis) * drag_->startRotation));
}

void TransformHandle::DragScale(Transform& target, const Ray& ray, const Vector2& screen) {
    Vector3 scale = drag_->startLocal.scale;
    if (drag_->part == HandlePart::Centre) {
        const Vector2 travel = screen - drag_->startScreen;
        const float factor =
            std::max(snapping_.Scale(1.0f + (travel.x + travel.y) / settings_.lengthPixels), settings_.minScale);
        scale *= factor;
    } else {
        const auto t = RayIntersections::ClosestOnLine(ray, drag_->startPosition, drag_->axis);
        if (!t) return;
        const int axis = static_cast<int>(drag_->part);
        const float factor = 1.0f + (*t - drag_->startParameter) / drag_->handleLength;
        // Dragged back past the centre, the axis shrinks to the least scale rather than flipping.
        const float sign = scale[axis] < 0.0f ? -1.0f : 1.0f;
        // The size is snapped without its sign and then bounded, so snapping to zero still leaves
        // minScale. A scale of -2 at factor 1.5 becomes -3 before snapping.
        scale[axis] = sign * std::max(snapping_.Scale(std::abs(scale[axis]) * factor), settings_.minScale);
    }
    target.SetLocalScale(scale);
}

std::optional<TransformHandle::Edit> TransformHandle::EndDrag() {
    if (!drag_) return std::nullopt;
    // Copied out because the reset destroys the stored state; the drag is over whatever is
    // returned below.
    DragState drag = *drag_;
    drag_.reset();
    Transform* target = drag.target.Get();
    if (target == nullptr) return std::nullopt;
    const TransformPose after = TransformPose::Of(*target);
    if (after == drag.startLocal) return std::nullopt;
    return Edit{drag.target, drag.startLocal, after};
}

void TransformHandle::CancelDrag() {
    if (!drag_) return;
    // A target that no longer exists is skipped, but the drag is still cleared.
    if (Transform* target = drag_->target.Get()) drag_->startLocal.ApplyTo(*target);
    drag_.reset();
}

} // namespace Platform
