#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A box around the collider's centre, aligned with its object's axes and scaled with it.
class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return size_; }
    // Negative sizes count by their magnitude.
    void SetSize(const Vector3& size);

    ColliderShape Shape() const override;

protected:
    // Scene data: "size" (no negative side).
    void ReadShapeFields(FieldReader& fields) override;

private:
    Vector3 size_{1.0f};
};

} // namespace Platform
