/*
 * Answers a click with a scale punch, a tap sound and a haptic request. The click is bound on the
 * first frame and released on destruction, with the same method named both times.
 */
#include "library/screens/AbstractResponsiveButton.h"

#include "library/feedback/FeedbackController.h"
#include "platform/audio/Audio.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::View {

void AbstractResponsiveButton::Inject(Platform::Injector& injector) { injector.Field(feedbackController_); }

void AbstractResponsiveButton::OnFirstFrame() { punch_.Subscribe(*this, &AbstractResponsiveButton::OnClick); }

void AbstractResponsiveButton::OnDestroy() { punch_.Unsubscribe(*this, &AbstractResponsiveButton::OnClick); }

void AbstractResponsiveButton::OnClick() {
    punch_.Punch(GetTransform(), true);
    Platform::Audio::Of(GetEngine()).Play(Platform::SoundEffect::ButtonTap);
    // The controller is optional: without one the press still punches and sounds, and FeedbackId
    // is not called.
    if (auto* feedback = feedbackController_.Get())
        feedback->Feedback(this, Platform::HapticType::LightImpact, FeedbackId());
}

} // namespace Vornkit::Assembly::View
