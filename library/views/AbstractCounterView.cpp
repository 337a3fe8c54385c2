/*
 * Counts a displayed number up towards a target, with a haptic tick and a pop of the label at each
 * step. The frame update starts a step only when none is running, and the step's animation clears
 * that flag when it ends, so the animation's length sets the pace.
 */
#include "library/views/AbstractCounterView.h"

#include <string>

#include "library/feedback/FeedbackController.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace Vornkit::Assembly::View {

using Platform::Promise;

void AbstractCounterView::SetAmount(int value) {
    // With both amounts equal the frame update has nothing to count, so the value appears without
    // steps.
    showAmount_ = value;
    targetAmount_ = value;
    ShowNumber();
}

void AbstractCounterView::SetText(Platform::Text* text) { text_ = text; }

void AbstractCounterView::Inject(Platform::Injector& injector) {
    // A label already set by the fields or by SetText is kept.
    if (!text_) injector.Optional(text_);
    injector.Field(feedbackController_);
}

void AbstractCounterView::ReadFields(Platform::FieldReader& fields) { fields("text", text_); }

void AbstractCounterView::OnFrame() {
    if (showAmount_ < targetAmount_ && !isAnimating_) Step();
}

void AbstractCounterView::Step() {
    const int gap = targetAmount_ - showAmount_;
    // From a gap of 250, three steps of 50 leave 100, which is then counted in ones. A step of 50
    // needs a gap above 100, so it cannot overshoot the target.
    const int size = gap > 100 ? 50 : 1;
    const float seconds = gap > 100 || gap == 1 ? 0.1f : 0.05f;
    isAnimating_ = true;
    showAmount_ += size;
    ShowNumber();
    if (auto* feedback = feedbackController_.Get()) feedback->Feedback(this, Platform::HapticType::LightImpact, -1);

    // The tween may outlive this view, so the callback holds a Ref and checks it instead of
    // capturing this.
    const Platform::Ref<AbstractCounterView> self(this);
    Promise<void>::All(OnIncrease(seconds)).Finally([self] {
        if (AbstractCounterView* view = self.Get()) view->isAnimating_ = false;
    });
}

void AbstractCounterView::ShowNumber() {
    if (Platform::Text* text = text_.Get()) text->SetText(std::to_string(showAmount_));
}

std::vector<Promise<void>> AbstractCounterView::OnIncrease(float animationDuration) {
    Platform::Text* text = text_.Get();
    if (text == nullptr) return {};
    Platform::Transform& label = text->GetTransform();
    // Taken once, before the first pop. Reading it again during a later pop could store an
    // enlarged scale as the resting one.
    if (!restingScale_) restingScale_ = label.LocalScale();
    label.SetLocalScale(Platform::Vector3(1.5f));
    Promise<void> popped;
    Platform::TransformTweens::Scale(label, *restingScale_, animationDuration)
        .SetEase(Platform::Ease::OutBounce)
        .SetIgnoreTimeScale()
        .OnKill([popped] {
            // Also when the label goes first, so the counter never waits for ever.
            if (popped.IsPending()) popped.Resolve();
        });
    return {popped};
}

} // namespace Vornkit::Assembly::View
