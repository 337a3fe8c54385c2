/*
 * Drives a label's increase flourish as one tween sequence with all its times multiplied by a
 * single factor, so the parts keep their order at any speed. The sequence moves the scale itself,
 * while callbacks placed on its timeline write the updated text and ask the feedback controller
 * for the pulse. They reach the view through a Ref that reads null once the view is gone, so a
 * late callback does nothing. Scene data and injection must supply the label and controller before
 * playing for text and haptics to appear.
 */
#include "library/views/AbstractIncreaseView.h"

#include "library/extensions/Tweens.h"
#include "library/feedback/FeedbackController.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"

namespace Vornkit::Assembly::Miscellaneous::View {

using Platform::Promise;
using Platform::TransformTweens::Scale;

Promise<void> AbstractIncreaseView::Play(const Platform::Vector3& scale) {
    // The old sequence goes before the scale is written, otherwise two sequences would drive the
    // same transform.
    sequence_.Kill(false);
    Platform::Transform& transform = GetTransform();
    transform.SetLocalScale(scale);

    // A larger factor is slower: with 2 the text changes at 1.2 s and the sequence ends at 3.4 s.
    const float k = speedModifier_;
    const Platform::Ref<AbstractIncreaseView> self(this);
    sequence_ = Platform::TweenEngine::Of(GetEngine()).CreateSequence();
    sequence_.Insert(0.1f * k, Scale(transform, Platform::Vector3(0.0f), 0.5f * k).SetEase(Platform::Ease::Linear))
        .InsertCallback(0.6f * k,
                        [self] {
                            // The label is at scale zero from 0.6 to 0.8 (× k), so the text
                            // changes unseen.
                            if (AbstractIncreaseView* view = self.Get()) view->WriteLevelText(view->GetUpdatedText());
                        })
        .Insert(0.8f * k, Scale(transform, scale * 2.0f, 0.4f * k).SetEase(Platform::Ease::OutBounce))
        .InsertCallback(1.1f * k,
                        [self] {
                            AbstractIncreaseView* view = self.Get();
                            if (view == nullptr) return;
                            if (auto* feedback = view->feedbackController_.Get()) {
                                feedback->Feedback(view, Platform::HapticType::HeavyImpact, -1);
                            }
                        })
        .Insert(1.2f * k, Scale(transform, scale, 0.5f * k))
        .AppendCallback([self, scale] {
            if (AbstractIncreaseView* view = self.Get()) view->GetTransform().SetLocalScale(scale);
        })
        .SetTarget(*this);
    return ExtensionMethods::Tweens::GetPromise(sequence_);
}

void AbstractIncreaseView::SetLevelText(Platform::Text* text) { levelText_ = text; }

void AbstractIncreaseView::WriteLevelText(const std::string& text) {
    if (Platform::Text* label = levelText_.Get()) label->SetText(text);
}

void AbstractIncreaseView::Inject(Platform::Injector& injector) {
    ScreenElementController::Inject(injector);
    if (!levelText_) injector.Optional(levelText_);
    injector.Field(feedbackController_);
}

void AbstractIncreaseView::ReadFields(Platform::FieldReader& fields) {
    ScreenElementController::ReadFields(fields);
    fields("speedModifier", speedModifier_)("levelText", levelText_);
}

} // namespace Vornkit::Assembly::Miscellaneous::View
