#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A capsule around the collider's centre along one of its object's axes. Height is the whole
// length, caps included; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis axis);

    ColliderShape Shape() const override;

protected:
    // Scene data: "radius", "height" (neither negative), "direction" ("X", "Y" or "Z").
    void ReadShapeFields(FieldReader& fields) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

} // namespace Platform
