/*
 * Queries the physics world around the transformed offset; the result vector is local to each
 * call, so nothing found earlier carries over.
 */
#include "library/miscellaneous/OverlapSphereController.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

std::vector<Platform::Collider*> OverlapSphereController::Check() {
    std::vector<Platform::Collider*> found;
    Platform::PhysicsWorld::Of(GetEngine())
        .OverlapSphere(GetTransform().TransformPoint(offset_), radius_, found, LayerMask());
    return found;
}

} // namespace Vornkit::Assembly::Miscellaneous::Controller
