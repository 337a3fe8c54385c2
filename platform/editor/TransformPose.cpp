/*
 * Copies a transform's local values out and writes them back, so a restored pose is relative to
 * the parent it has then.
 */
#include "platform/editor/TransformPose.h"

#include "platform/core/Transform.h"

namespace Platform {

TransformPose TransformPose::Of(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

void TransformPose::ApplyTo(Transform& transform) const {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

} // namespace Platform
