#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A sphere around the collider's centre; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

protected:
    // Scene data: "radius" (not negative).
    void ReadShapeFields(FieldReader& fields) override;

private:
    float radius_ = 0.5f;
};

} // namespace Platform
