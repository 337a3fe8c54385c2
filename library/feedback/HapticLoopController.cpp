/*
 * Accumulates frame time and sends a pulse through FeedbackController, with itself as the invoker,
 * whenever the interval is reached.
 */
#include "library/feedback/HapticLoopController.h"

#include "library/feedback/FeedbackController.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Feedback {

void HapticLoopController::SetModel(std::shared_ptr<HapticLoopModel> model) {
    model_ = model ? std::move(model) : std::make_shared<HapticLoopModel>();
}

void HapticLoopController::Inject(Platform::Injector& injector) { injector.Field(feedbackController_); }

void HapticLoopController::ReadFields(Platform::FieldReader& fields) {
    // Reads into the existing model, which is why `model_` must never be null.
    fields("enabled", enabled_)("id", id_)("model", *model_);
}

void HapticLoopController::OnFrame() {
    if (!enabled_) return;
    const Platform::Time& clock = GetEngine().GetTime();
    time_ += model_->ScaledTime() ? clock.DeltaTime() : clock.UnscaledDeltaTime();
    if (time_ < model_->Interval()) return;
    // With an interval of 0.5 and frames of 0.2, the pulse comes at 0.6 and the extra 0.1 is
    // dropped. The reset happens even when no controller is found.
    time_ = 0.0f;
    if (FeedbackController* feedback = feedbackController_.Get()) feedback->Feedback(this, model_->HapticType(), id_);
}

} // namespace Vornkit::Assembly::Feedback
