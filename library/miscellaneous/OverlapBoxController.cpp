/*
 * Asks the engine's physics world for the colliders that overlap the box, filtered by the layer
 * mask, and returns them in a new vector on each call.
 */
#include "library/miscellaneous/OverlapBoxController.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

std::vector<Platform::Collider*> OverlapBoxController::Check() {
    std::vector<Platform::Collider*> found;
    const Platform::Transform& transform = GetTransform();
    Platform::PhysicsWorld::Of(GetEngine())
        .OverlapBox(transform.Position(), halfExtents_, transform.Rotation(), found, LayerMask());
    return found;
}

} // namespace Vornkit::Assembly::Miscellaneous::Controller
