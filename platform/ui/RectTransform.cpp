/*
 * Lays out nested rectangles from stored anchors, pivot and size delta; the anchored position is
 * not stored but derived from the local position. Changes to the stored values go through
 * ChangeGeometry, which holds the anchored position and then hands the old and new rectangle to
 * the children. Each child works out its anchored position from the old parent rectangle, places
 * itself in the new one and passes its own change on. Moving an element leaves its local rectangle
 * as it was, so the children are not notified.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/FieldReader.h"
#include "platform/core/FinalCast.h"
#include "platform/core/SceneObject.h"

namespace Platform {

RectTransform& RectTransform::Require(SceneObject& object) {
    if (auto* rect = FinalCast<RectTransform>(&object.GetTransform())) return *rect;
    return object.UseTransform<RectTransform>();
}

// Changes the element's own geometry: the anchored position is kept, the children follow.
template <typename Change>
void RectTransform::ChangeGeometry(Change&& change) {
    // These must be read before change() runs: the anchored position depends on the current
    // anchors and pivot, and could not be recovered afterwards.
    const Rect parent = ParentRect();
    const Vector2 anchored = AnchoredPosition();
    const Rect before = RectWithin(parent);
    change();
    PlaceAt(parent, anchored);
    NotifyChildren(before, RectWithin(parent));
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    ChangeGeometry([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    ChangeGeometry([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(const Vector2& pivot) {
    ChangeGeometry([&] { pivot_ = pivot; });
}

Vector2 RectTransform::AnchoredPosition() const { return Vector2(LocalPosition()) - AnchorReference(ParentRect()); }

void RectTransform::SetAnchoredPosition(const Vector2& position) { PlaceAt(ParentRect(), position); }

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(const Vector2& size) {
    // In a parent 800 wide, anchors 0.25 and 0.75 span 400, so a width of 500 needs a size delta
    // of 100.
    const Vector2 span = ParentRect().Size() * (anchorMax_ - anchorMin_);
    SetSizeDelta(size - span);
}

// With anchored position 10, size delta 100 and pivot 0.5, the offsets are -40 and 60.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& offset) {
    // Moves the lower-left corner and keeps OffsetMax. From offsets -40 and 60 with pivot 0.5,
    // setting -20 is a change of 20: the size delta drops from 100 to 80 and the anchored position
    // goes from 10 to 20, which gives -20 and 60.
    const Vector2 change = offset - OffsetMin();
    const Vector2 anchored = AnchoredPosition() + change * (Vector2(1.0f) - pivot_);
    SetSizeDelta(sizeDelta_ - change);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    // The mirror case: the size delta grows by the change, and the pivot takes its share of it, so
    // OffsetMin stays.
    const Vector2 change = offset - OffsetMax();
    const Vector2 anchored = AnchoredPosition() + change * pivot_;
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition(anchored);
}

void RectTransform::ReadFields(FieldReader& fields) {
    Vector2 anchorMin = anchorMin_;
    Vector2 anchorMax = anchorMax_;
    Vector2 pivot = pivot_;
    Vector2 sizeDelta = sizeDelta_;
    Vector2 anchoredPosition = AnchoredPosition();
    fields("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta)("anchoredPosition",
                                                                                                   anchoredPosition);
    // NaN fails this test as well, because its comparisons are false.
    const auto within01 = [](const Vector2& v) { return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f; };
    if (!within01(anchorMin)) fields.Fail(fields.Path() + ".anchorMin", "an anchor lies within 0..1");
    if (!within01(anchorMax)) fields.Fail(fields.Path() + ".anchorMax", "an anchor lies within 0..1");
    if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y) {
        fields.Fail(fields.Path() + ".anchorMax", "the maximum anchor is not below the minimum on either axis");
    }
    SetAnchors(anchorMin, anchorMax);
    SetPivot(pivot);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(anchoredPosition);
}

Rect RectTransform::GetRect() const { return RectWithin(ParentRect()); }

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    return {TransformPoint({rect.x, rect.y, 0.0f}), TransformPoint({rect.x, rect.YMax(), 0.0f}),
            TransformPoint({rect.XMax(), rect.YMax(), 0.0f}), TransformPoint({rect.XMax(), rect.y, 0.0f})};
}

int RectTransform::SiblingIndex() const { return Owner().SiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { Owner().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { Owner().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { Owner().SetAsLastSibling(); }

Rect RectTransform::ParentRect() const {
    const auto* parent = FinalCast<RectTransform>(Parent());
    return parent != nullptr ? parent->GetRect() : Rect{};
}

// Anchors 0 and 1 with pivot 0.25 put the reference at 0.25 of the parent; equal anchors give that
// one point whatever the pivot is.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.PointAt(anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::RectWithin(const Rect& parentRect) const {
    const Vector2 size = parentRect.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    // The pivot is the local origin: a width of 100 with pivot 0.5 runs from -50 to 50.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::PlaceAt(const Rect& parentRect, const Vector2& anchoredPosition) {
    // Layout works in x and y only, so z is carried over.
    const Vector3 local(AnchorReference(parentRect) + anchoredPosition, LocalPosition().z);
    if (local != LocalPosition()) SetLocalPosition(local);
}

void RectTransform::ParentRectChanged(const Rect& before, const Rect& after) {
    // The parent already has its new rectangle here, so the anchored position must be taken
    // against the old one. If the parent's right edge goes from 50 to 100, a child anchored there
    // at local x 40 has anchored x -10 and moves to 90.
    const Vector2 anchored = Vector2(LocalPosition()) - AnchorReference(before);
    const Rect ownBefore = RectWithin(before);
    PlaceAt(after, anchored);
    NotifyChildren(ownBefore, RectWithin(after));
}

void RectTransform::NotifyChildren(const Rect& before, const Rect& after) {
    // Ends the walk early: a child whose anchors coincide keeps its size when the parent is
    // resized, so nothing below it has to move.
    if (before == after) return;
    for (const auto& child : Owner().Children()) {
        if (auto* rect = FinalCast<RectTransform>(&child->GetTransform())) rect->ParentRectChanged(before, after);
    }
}

} // namespace Platform
