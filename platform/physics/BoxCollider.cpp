/*
 * Holds a box's size, set from code or read from scene data, and hands it out unscaled as a
 * ColliderShape.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/FieldReader.h"

namespace Platform {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::ReadShapeFields(FieldReader& fields) {
    fields("size", size_);
    // Written as a negated test so that a NaN side fails too.
    if (!(size_.x >= 0.0f && size_.y >= 0.0f && size_.z >= 0.0f))
        fields.Fail(fields.Path() + ".size", "a size has no negative side");
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Center();
    shape.size = size_;
    return shape;
}

} // namespace Platform
