/*
 * Loops the object's scale between its resting value and a multiple of it, starting from the scale
 * captured at initialization. OnStart depends on that capture, and OnReset returns to it.
 */
#include "library/screens/ScaleIdleAnimation.h"

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TransformTweens.h"

namespace Vornkit::Assembly::Screens::Animations::Implementations {

void ScaleIdleAnimation::OnInitialize() { defaultScale_ = GetTransform().LocalScale(); }

void ScaleIdleAnimation::OnStart() {
    tween_ = Platform::TransformTweens::Scale(GetTransform(), defaultScale_ * sizeMultiplier_, duration_);
    // With the default 0.5 s duration, growing and shrinking each take 0.5 s, so one full breath
    // lasts 1 s.
    tween_.SetLoops(-1, Platform::LoopType::Yoyo).SetIgnoreTimeScale(!ScaledTime());
}

void ScaleIdleAnimation::OnReset() {
    // The loop must end before the scale is restored, or its next update would overwrite it.
    tween_.Kill(false);
    GetTransform().SetLocalScale(defaultScale_);
}

void ScaleIdleAnimation::ReadFields(Platform::FieldReader& fields) {
    AbstractIdleAnimation::ReadFields(fields);
    fields("sizeMultiplier", sizeMultiplier_)("duration", duration_);
}

} // namespace Vornkit::Assembly::Screens::Animations::Implementations
