#pragma once

#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/editor/HandleSnapping.h"
#include "platform/editor/HandleStroke.h"
#include "platform/editor/TransformPose.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"

namespace Platform {

class Camera;

enum class HandleMode : std::uint8_t { Move, Turn, Scale };

// The move, turn and scale handles of one transform, seen through a camera: their shape on the
// screen (a constant size in pixels wherever the object is), which part lies under a screen point,
// and the drag of a part with the live transform changed as the pointer moves.
//
// Moving and turning work along the world's axes, scaling along the object's own. Dragging an axis
// moves the object to where the pointer's ray passes closest to that axis line; the centre of the
// move handle drags on the horizontal plane through the object. Turning follows the pointer's
// angle around the axis on the plane across it; scaling grows by the handle's length dragged along
// the axis, the centre of the scale handle scales all three axes by the pointer's travel.
// Screen points are pixels from the bottom left, as the camera's.
class TransformHandle {
public:
    struct Settings {
        float lengthPixels = 110.0f;
        // How near a line a pointer must be to grab it.
        float grabPixels = 10.0f;
        float centrePixels = 14.0f;
        float boxPixels = 7.0f;
        int ringSegments = 64;
        float minScale = 0.01f;
    };
    // What a finished drag changed: the local pose before and after.
    struct Edit {
        Ref<Transform> target;
        TransformPose before;
        TransformPose after;
    };

    TransformHandle() = default;
    explicit TransformHandle(Settings settings) : settings_(settings) {}

    HandleMode Mode() const { return mode_; }
    // Ignored during a drag.
    void SetMode(HandleMode mode);
    HandleSnapping& Snapping() { return snapping_; }
    const HandleSnapping& Snapping() const { return snapping_; }
    Settings& GetSettings() { return settings_; }
    // Grows the handle's sizes in pixels (length, reach, centre, boxes) by `factor`, for dense
    // screens and fingers.
    void ScaleSizes(float factor);

    // The handle of `target` as drawn; `highlighted` is drawn in the highlight colour. Empty when
    // the object lies behind the camera.
    std::vector<HandleStroke> Strokes(const Camera& camera, const Transform& target,
                                      HandlePart highlighted = HandlePart::None) const;
    // The part under a screen point: the centre before the axes, else the nearest axis in reach.
    HandlePart PartAt(const Camera& camera, const Transform& target, const Vector2& screen) const;

    // Starts dragging the part under `screen`; false (and nothing starts) when no part is there.
    bool BeginDrag(const Camera& camera, Transform& target, const Vector2& screen);
    // Moves the drag to `screen`, setting the live transform. A pointer whose ray cannot meet the
    // dragged axis or plane (looking along it) leaves the transform where it was.
    void Drag(const Camera& camera, const Vector2& screen);
    // Ends the drag: the edit when the pose changed, nullopt when it did not (or nothing was dragged
    // or the object is gone). The transform keeps its new pose.
    std::optional<Edit> EndDrag();
    // Stops the drag and puts the pose back as it was.
    void CancelDrag();

    bool IsDragging() const { return drag_.has_value(); }
    HandlePart DraggedPart() const { return drag_ ? drag_->part : HandlePart::None; }

    // The world direction of an axis in the current mode (unit vector).
    Vector3 AxisDirection(const Transform& target, int axis) const;
    // World units a pixel covers at the object's depth; 0 behind the camera.
    static float WorldPerPixel(const Camera& camera, const Vector3& world);

private:
    struct DragState {
        Ref<Transform> target;
        HandlePart part = HandlePart::None;
        TransformPose startLocal;
        Vector3 startPosition{0.0f};
        Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 axis{0.0f};
        Vector2 startScreen{0.0f};
        // Move and scale: the axis parameter where the drag began; plane and turn: the point.
        float startParameter = 0.0f;
        Vector3 startPoint{0.0f};
        // Turn: the vector from the centre at the last update and the angle turned so far.
        Vector3 lastSpoke{0.0f};
        float turnedDegrees = 0.0f;
        float handleLength = 1.0f;
    };

    void AddMoveStrokes(const Camera& camera, const Vector3& centre, float length,
                        std::vector<HandleStroke>& out) const;
    void AddTurnStrokes(const Camera& camera, const Vector3& centre, float length,
                        std::vector<HandleStroke>& out) const;
    void AddScaleStrokes(const Camera& camera, const Transform& target, float length,
                         std::vector<HandleStroke>& out) const;
    bool StartPart(DragState& drag, const Ray& ray);
    void DragMove(Transform& target, const Ray& ray);
    void DragPlane(Transform& target, const Ray& ray);
    void MoveTo(Transform& target, const Vector3& world) const;
    void DragTurn(Transform& target, const Ray& ray);
    void DragScale(Transform& target, const Ray& ray, const Vector2& screen);

    Settings settings_;
    HandleMode mode_ = HandleMode::Move;
    HandleSnapping snapping_;
    std::optional<DragState> drag_;
};

} // namespace Platform
