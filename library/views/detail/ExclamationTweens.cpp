/*
 * Builds the scale animations and returns them, so the caller holds the handle to each. The
 * default scale is passed in, not read from the transform, because the transform may be part-way
 * through an animation or at zero after PopOut, and a multiple of that would be wrong.
 */
#include "library/views/detail/ExclamationTweens.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace Vornkit::Assembly::Miscellaneous::View::Detail {

Platform::Sequence PopIn(Platform::Transform& transform, const Platform::Vector3& defaultScale) {
    // The steps run one after the other, 0.2 + 0.15 + 0.2 = 0.55 s in all.
    Platform::Sequence sequence = Platform::TweenEngine::Of(transform.GetEngine()).CreateSequence();
    sequence
        .Append(Platform::TransformTweens::Scale(transform, defaultScale * 3.0f, 0.2f).SetEase(Platform::Ease::OutExpo))
        .AppendInterval(0.15f)
        .Append(Platform::TransformTweens::Scale(transform, defaultScale, 0.2f).SetEase(Platform::Ease::OutBounce));
    return sequence;
}

Platform::Tween PopOut(Platform::Transform& transform) {
    return Platform::TransformTweens::Scale(transform, Platform::Vector3(0.0f), 0.1f).SetEase(Platform::Ease::InBack);
}

Platform::Tween Pulse(Platform::Transform& transform, const Platform::Vector3& defaultScale) {
    // With endless loops it never completes by itself, so the caller has to stop it.
    return Platform::TransformTweens::Scale(transform, defaultScale * 1.5f, 0.5f)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

} // namespace Vornkit::Assembly::Miscellaneous::View::Detail
