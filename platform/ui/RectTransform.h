#pragma once

#include <array>

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace Platform {

class FieldReader;
class SceneObject;

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// Anchors (min, max) are points of the parent's rectangle in 0..1; where they differ, the element
// stretches with the parent. The pivot (0..1 of the element's own rectangle) is the point that
// sits at the anchored position, measured from the anchor reference point (the anchors' span
// blended by the pivot). The size is the anchors' span plus the size delta. These values are kept
// when the parent's rectangle changes (the screen turns, a parent is resized): the element follows
// its anchors. The local position is derived from them; moving the transform by its position
// moves the anchored position with it.
//
// A RectTransform whose parent has no rectangle (a root canvas, an element under a plain
// transform) measures from an empty rectangle at the parent's origin. Swap it in with
// SceneObject::UseTransform<RectTransform>() or Require(), parents before children: values set
// under a plain parent are measured from that parent's origin and do not survive the parent's
// own swap.
class RectTransform final : public Transform {
public:
    RectTransform() = default;

    // The object's RectTransform, swapped in for its plain transform when it has none yet.
    static RectTransform& Require(SceneObject& object);

    const Vector2& AnchorMin() const { return anchorMin_; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    // Keep the anchored position and the size delta; the element moves and resizes with its anchors.
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return pivot_; }
    // Keeps the anchored position, so the rectangle moves around its new pivot.
    void SetPivot(const Vector2& pivot);

    // The pivot's offset from the anchor reference point, in the parent's units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    // The size minus the anchors' span of the parent.
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& sizeDelta);
    // Sets the size delta so that the rectangle has this size under the current anchors.
    void SetSize(const Vector2& size);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);

    // The rectangle in this transform's local space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // The corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;

    // Scene data: "anchorMin", "anchorMax" (within 0..1, min not above max on either axis),
    // "pivot", "sizeDelta", "anchoredPosition"; read after the parent's, so the values are
    // measured from the parent's rectangle and follow it from then on.
    void ReadFields(FieldReader& fields);

    // Sibling order is draw order: later siblings draw over earlier ones and are hit first.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

private:
    // The parent's rectangle in the parent's local space, or an empty one at its origin.
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect RectWithin(const Rect& parentRect) const;
    void PlaceAt(const Rect& parentRect, const Vector2& anchoredPosition);
    template <typename Change>
    void ChangeGeometry(Change&& change);
    void ParentRectChanged(const Rect& before, const Rect& after);
    void NotifyChildren(const Rect& before, const Rect& after);

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f};
};

} // namespace Platform
