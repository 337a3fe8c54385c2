#include "platform/physics/BoxCollider.h"

namespace Platform {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Center();
    shape.size = size_;
    return shape;
}

} // namespace Platform
