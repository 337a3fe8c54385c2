#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

// Lists the colliders inside a volume that travels with its scene object, at the moment of asking.
// Nothing runs on its own: callers call Check() when they need the answer.
class AbstractOverlapController : public Platform::Component {
public:
    // The physics layers the query considers, one bit per layer; empty finds nothing.
    std::uint32_t LayerMask() const { return layerMask_; }
    void SetLayerMask(std::uint32_t mask) { layerMask_ = mask; }

    // A new list of the colliders overlapping the volume now, in the physics engine's order;
    // empty when nothing overlaps. The pointers are valid until the scene next changes.
    virtual std::vector<Platform::Collider*> Check() = 0;

private:
    std::uint32_t layerMask_ = 0;
};

} // namespace Vornkit::Assembly::Miscellaneous::Controller
