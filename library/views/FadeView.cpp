/*
 * Tweens an image's alpha between zero and its designed value and switches the owning object on
 * and off around it. The image and that alpha are looked up together on first use.
 */
#include "library/views/FadeView.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/tween/PropertyTweens.h"
#include "platform/tween/TweenEngine.h"

namespace Vornkit::Assembly::Miscellaneous::View {

Platform::Image& FadeView::Image() {
    if (image_ == nullptr) {
        Platform::Image* image = Owner().GetComponent<Platform::Image>();
        if (image == nullptr) throw std::logic_error("FadeView on '" + Owner().Name() + "': no image");
        image_ = Platform::Ref<Platform::Image>(image);
        fadeAlpha_ = image->GetColor().a;
    }
    return *image_;
}

void FadeView::Fade(bool fade, float duration) {
    if (fade == fade_) return;
    // Fetched before the flag changes, so a missing image throws with the state untouched.
    Platform::Image& image = Image();
    fade_ = fade;
    // This also drops a running fade-out, whose completion would otherwise deactivate the object
    // during a new fade-in.
    Platform::TweenEngine::Of(GetEngine()).Kill(&image);
    Owner().SetActive(true);
    if (fade) {
        Platform::PropertyTweens::Fade(image, fadeAlpha_, duration).From(0.0f);
        return;
    }
    Platform::PropertyTweens::Fade(image, 0.0f, duration)
        .From(fadeAlpha_)
        .OnComplete([view = Platform::Ref<FadeView>(*this)] {
            if (FadeView* live = view.Get()) live->Owner().SetActive(false);
        });
}

} // namespace Vornkit::Assembly::Miscellaneous::View
