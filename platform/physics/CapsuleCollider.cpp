/*
 * Keeps a capsule's radius, height and axis and packs them into a ColliderShape. Each setter
 * stores its value before reporting the change, so a rebuild can see the new geometry.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/FieldReader.h"

namespace Platform {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::ReadShapeFields(FieldReader& fields) {
    fields("radius", radius_)("height", height_);
    fields.ReadEnum("direction", direction_, {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
    // The negated comparison also catches NaN, here and for the height.
    if (!(radius_ >= 0.0f)) fields.Fail(fields.Path() + ".radius", "a radius is not negative");
    if (!(height_ >= 0.0f)) fields.Fail(fields.Path() + ".height", "a height is not negative");
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Center();
    shape.radius = radius_;
    shape.height = height_;
    // The enumerators are numbered to match ColliderShape's axis index, so Y becomes 1.
    shape.direction = static_cast<int>(direction_);
    return shape;
}

} // namespace Platform
