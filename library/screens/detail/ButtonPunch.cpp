/*
 * Plays the press punch on a transform, keeping the tween so that the next press can end it.
 */
#include "library/screens/detail/ButtonPunch.h"

#include "platform/core/Component.h"
#include "platform/tween/TransformTweens.h"

namespace Vornkit::Assembly::Screens::detail {

Platform::Button* ButtonPunch::ButtonOn(Platform::Component& owner) { return owner.GetComponent<Platform::Button>(); }

void ButtonPunch::Punch(Platform::Transform& transform, bool ignoreTimeScale) {
    // Completing first lets the new punch start from the rest scale, not a half-swung one.
    if (tween_.IsActive()) tween_.Complete();
    tween_ = Platform::TransformTweens::PunchScale(transform, Platform::Vector3(0.3f), 0.4f, 10, 1.0f);
    tween_.SetIgnoreTimeScale(ignoreTimeScale);
}

} // namespace Vornkit::Assembly::Screens::detail
