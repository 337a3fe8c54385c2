#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"

namespace Platform {
class RectTransform;
}

namespace Vornkit::Assembly::Screens::Animators::Abstract {
class AbstractBasicTweenScreenElementAnimator;
}

namespace Vornkit::Assembly::Screens::detail {

// The slide of the horizontal (axis 0) and vertical (axis 1) animators, on the anchored position.
struct Slide {
    Animators::Abstract::AbstractBasicTweenScreenElementAnimator& animator;
    Platform::RectTransform& rect;
    int axis;

    // Instantly: the whole resting position. Else the axis slides from `from` to the resting value.
    void Show(const Platform::Vector3& resting, const Platform::Vector2& from, Platform::Ease ease, bool instantly);
    // Kills every tween on the transform first; instantly: at `to`. Else the axis slides from
    // where it is to `to`.
    void Hide(const Platform::Vector2& to, Platform::Ease ease, bool instantly);
};

} // namespace Vornkit::Assembly::Screens::detail
