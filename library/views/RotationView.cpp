/*
 * Adds a small turn to the current rotation each frame, scaled by the frame's duration so that
 * speed does not depend on frame rate: 90 degrees per second over 0.02 s turns 1.8 degrees.
 */
#include "library/views/RotationView.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void RotationView::ReadFields(Platform::FieldReader& fields) {
    fields("speed", speed_)("axis", axis_)("useLocalAxis", useLocalAxis_)("scaledTime", scaledTime_);
}

void RotationView::OnFrame() {
    const float length = glm::length(axis_);
    // Normalising a zero axis below would divide by zero.
    if (length == 0.0f) return;
    const Platform::Time& time = GetEngine().GetTime();
    const float degrees = speed_ * (scaledTime_ ? time.DeltaTime() : time.UnscaledDeltaTime());
    const Platform::Quaternion turn = glm::angleAxis(Platform::Mathf::Deg2Rad * degrees, axis_ / length);
    Platform::Transform& transform = GetTransform();
    // The multiplication order picks the frame: turn on the right acts about the object's own
    // axes, on the left about the world's.
    transform.SetRotation(useLocalAxis_ ? transform.Rotation() * turn : turn * transform.Rotation());
}

} // namespace Vornkit::Assembly::Miscellaneous::View
