/*
 * Holds a sphere's radius and hands it, with the collider's centre, to the physics code as a
 * ColliderShape.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/FieldReader.h"

namespace Platform {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::ReadShapeFields(FieldReader& fields) {
    fields("radius", radius_);
    // The negated test refuses NaN as well.
    if (!(radius_ >= 0.0f)) fields.Fail(fields.Path() + ".radius", "a radius is not negative");
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Center();
    // Passed on unscaled; MakeShape applies the object's scale.
    shape.radius = radius_;
    return shape;
}

} // namespace Platform
