#pragma once

#include "library/miscellaneous/AbstractOverlapController.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

// A sphere around `offset` taken from the object's local space to world space (the object's
// position, rotation and scale move the centre); the radius is not scaled.
class OverlapSphereController : public AbstractOverlapController {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    const Platform::Vector3& Offset() const { return offset_; }
    void SetOffset(const Platform::Vector3& offset) { offset_ = offset; }

    std::vector<Platform::Collider*> Check() override;

private:
    float radius_ = 0.5f;
    Platform::Vector3 offset_{0.0f};
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
