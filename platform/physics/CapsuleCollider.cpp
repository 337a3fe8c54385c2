#include "platform/physics/CapsuleCollider.h"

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

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Center();
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = static_cast<int>(direction_);
    return shape;
}

} // namespace Platform
