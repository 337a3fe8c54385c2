#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Vornkit::Assembly::Miscellaneous::View {

// Fades the image on its scene object in and out. The image's alpha when it is first used is the
// fully faded-in value. The object is active while faded in or fading, inactive after a fade-out.
class FadeView : public Platform::Component {
public:
    // Does nothing when `fade` is what was asked last (initially: faded out). Otherwise stops the
    // image's running tweens where they are, activates the object and tweens the alpha over
    // `duration` seconds from 0 to the designed alpha (in) or from it to 0 (out; the object is
    // deactivated when that completes). std::logic_error when the object has no image.
    void Fade(bool fade, float duration);

    // The image on this object, found on first use; std::logic_error when there is none.
    Platform::Image& Image();
    bool IsFadedIn() const { return fade_; }

private:
    Platform::Ref<Platform::Image> image_;
    float fadeAlpha_ = 1.0f;
    bool fade_ = false;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
