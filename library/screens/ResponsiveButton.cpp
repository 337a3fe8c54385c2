/*
 * Answers a click with a tap sound, a haptic request and, if the field allows it, a scale punch.
 * The click is bound on the first frame and released on destruction.
 */
#include "library/screens/ResponsiveButton.h"

#include "library/feedback/FeedbackController.h"
#include "platform/audio/Audio.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void ResponsiveButton::Inject(Platform::Injector& injector) { injector.Field(feedbackController_); }

void ResponsiveButton::ReadFields(Platform::FieldReader& fields) { fields("playScaleAnimation", playScaleAnimation_); }

void ResponsiveButton::OnFirstFrame() { punch_.Subscribe(*this, &ResponsiveButton::OnClick); }

void ResponsiveButton::OnDestroy() { punch_.Unsubscribe(*this, &ResponsiveButton::OnClick); }

void ResponsiveButton::OnClick() {
    // The flag is read at each press, so a change applies from the next click; sound and haptics
    // do not depend on it.
    if (playScaleAnimation_) punch_.Punch(GetTransform(), false);
    Platform::Audio::Of(GetEngine()).Play(Platform::SoundEffect::ButtonTap);
    if (auto* feedback = feedbackController_.Get()) feedback->Feedback(this, Platform::HapticType::LightImpact, -1);
}

} // namespace Vornkit::Assembly::Miscellaneous::View
