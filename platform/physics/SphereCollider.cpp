#include "platform/physics/SphereCollider.h"

namespace Platform {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Center();
    shape.radius = radius_;
    return shape;
}

} // namespace Platform
