#pragma once

#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

// The exclamation pop-up's animations, shared by the two exclamation views.
namespace Vornkit::Assembly::Miscellaneous::View::Detail {

// To 3 × the default scale in 0.2 s (OutExpo), a 0.15 s pause, back to the default in 0.2 s
// (OutBounce).
Platform::Sequence PopIn(Platform::Transform& transform, const Platform::Vector3& defaultScale);
// To zero in 0.1 s (InBack).
Platform::Tween PopOut(Platform::Transform& transform);
// To 1.5 × the default scale in 0.5 s and back, for ever.
Platform::Tween Pulse(Platform::Transform& transform, const Platform::Vector3& defaultScale);

} // namespace Vornkit::Assembly::Miscellaneous::View::Detail
