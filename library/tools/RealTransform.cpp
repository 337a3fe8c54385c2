#include "library/tools/RealTransform.h"

#include "library/extensions/SceneObjects.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace Vornkit::Assembly::Tools {
namespace {

Platform::Vector3 EachComponent(const Platform::Vector3& v, float (*change)(float)) {
    return {change(v.x), change(v.y), change(v.z)};
}

} // namespace

Platform::Vector3 RealTransform::AbsolutePosition() const { return GetTransform().Position(); }

Platform::Vector3 RealTransform::AbsolutePositionCenter() const {
    const auto bounds = Miscellaneous::ExtensionMethods::SceneObjects::CalculateBounds(Owner());
    return bounds.has_value() ? bounds->center : AbsolutePosition();
}

Platform::Vector3 RealTransform::AbsoluteRotation() const { return GetTransform().EulerAngles(); }

void RealTransform::SetAbsoluteRotation(const Platform::Vector3& degrees) { GetTransform().SetEulerAngles(degrees); }

Platform::Vector3 RealTransform::LocalRotation() const { return GetTransform().LocalEulerAngles(); }

void RealTransform::SetLocalRotation(const Platform::Vector3& degrees) { GetTransform().SetLocalEulerAngles(degrees); }

Platform::Vector3 RealTransform::FlipRotation(const Platform::Vector3& v) {
    // One turn at most is taken off: 350 becomes -10, while 730 becomes 370 and stays outside the
    // signed range.
    return EachComponent(v, [](float angle) { return angle > 180.0f ? angle - 360.0f : angle; });
}

Platform::Vector3 RealTransform::UnflipRotation(const Platform::Vector3& v) {
    // One turn at most is added, so -400 becomes -40. Flipping the result brings back any angle
    // above -180 and up to 180: 10 becomes 370 here, and 370 - 360 is 10 again.
    return EachComponent(v, [](float angle) { return angle < 180.0f ? angle + 360.0f : angle; });
}

bool RealTransform::HasMeshRenderers() const {
    return Owner().GetComponentInChildren<Platform::MeshRenderer>() != nullptr;
}

} // namespace Vornkit::Assembly::Tools
