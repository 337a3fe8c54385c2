#pragma once

#include "library/miscellaneous/AbstractOverlapController.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

// A box centred at the object's world position, turned with its world rotation; the object's
// scale does not change it.
class OverlapBoxController : public AbstractOverlapController {
public:
    // Half the box's size along each of its own axes, in world units.
    const Platform::Vector3& HalfExtents() const { return halfExtents_; }
    void SetHalfExtents(const Platform::Vector3& halfExtents) { halfExtents_ = halfExtents; }

    std::vector<Platform::Collider*> Check() override;

private:
    Platform::Vector3 halfExtents_{0.5f};
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
