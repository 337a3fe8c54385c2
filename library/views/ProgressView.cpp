/*
 * Drives a bar and its optional percentage text from one progress value. Initialize measures the
 * fill once and stores the value that stands for 100 %; UpdateProgress turns progress into a
 * target in the mode's own unit, then either writes it or hands it to TweenBar, whose tween backs
 * the returned promise. The text runs on a separate tween with the same duration and ease, and
 * oldProgress_ carries its position from one update to the next.
 */
#include "library/views/ProgressView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "library/extensions/Tweens.h"
#include "library/screens/EaseField.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/tween/PropertyTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vornkit::Assembly::Miscellaneous::View {

using Platform::Promise;

namespace {

// Builds the error without throwing it, so UpdateProgress can put it into a rejected promise while
// TweenBar throws it.
std::runtime_error MissingPart(const ProgressView& view, const char* part) {
    return std::runtime_error("ProgressView on '" + view.Owner().Name() + "' has no " + part);
}

} // namespace

// Measures once per fill because updates overwrite the very fill amount read here: a second
// reading after an update to 50 % would make half the designed amount the new 100 %. The stored
// value is in the unit of the mode set at this moment.
void ProgressView::Initialize() {
    if (initialized_) return;
    Platform::RectTransform* fill = fill_.Get();
    if (fill == nullptr) return; // nothing to measure yet; an update without a fill fails
    image_ = fill->GetComponent<Platform::Image>();
    if (mode_ == Modes::Fill) {
        fullWidth_ = image_ ? image_->FillAmount() : 0.0f;
    } else {
        // Without a parent that has a RectTransform the full width is 0, so later targets fall
        // back to the floor.
        Platform::SceneObject* parent = fill->Owner().Parent();
        auto* parentRect =
            parent != nullptr ? dynamic_cast<Platform::RectTransform*>(&parent->GetTransform()) : nullptr;
        fullWidth_ = parentRect != nullptr ? parentRect->GetRect().width : 0.0f;
    }
    initialized_ = true;
}

Promise<void> ProgressView::UpdateProgress(float progress, bool instantly, bool ignoreMinimum) {
    Initialize();
    Platform::RectTransform* fill = fill_.Get();
    if (fill == nullptr) return Promise<void>::Rejected(MissingPart(*this, "fill"));
    // Checked before anything moves, so an instant and an animated update fail alike.
    if (mode_ == Modes::Fill && !image_) return Promise<void>::Rejected(MissingPart(*this, "fill image"));
    progress = std::clamp(progress, 0.0f, 1.0f);
    // The old tweens go before new ones start; otherwise two tweens would write the same property.
    tween_.Kill(false);
    textTween_.Kill(false);
    UpdateText(progress, instantly);

    const float floor = ignoreMinimum ? 0.0f : minimum_;
    float target = 0.0f;
    if (mode_ == Modes::Fill) {
        target = std::max(progress * fullWidth_, floor);
    } else {
        // The full width is divided by the fill's own scale, as scaling stretches the size set
        // here: with a full width of 200 and scale 2, progress 0.5 gives 50. The minimum is
        // compared after that division, so it is in the fill's unscaled units. A zero scale skips
        // the division and leaves the floor.
        const float scaleX = fill->LocalScale().x;
        target = std::max(scaleX != 0.0f ? progress * fullWidth_ / scaleX : 0.0f, floor);
    }

    if (instantly) {
        if (mode_ == Modes::Fill) {
            if (Platform::Image* image = image_.Get()) image->SetFillAmount(target);
        } else {
            fill->SetSize({target, fill->Size().y});
        }
        return Promise<void>::Resolved();
    }
    // An exception while the tween is built reaches the caller through the promise, like the
    // earlier failures.
    try {
        tween_ = TweenBar(target);
    } catch (...) {
        return Promise<void>::Rejected(std::current_exception());
    }
    tween_.SetEase(ease_);
    return ExtensionMethods::Tweens::GetPromise(tween_);
}

Platform::Tween ProgressView::TweenBar(float target) {
    Platform::RectTransform& fill = *fill_;
    if (mode_ == Modes::Fill) {
        Platform::Image* image = image_.Get();
        if (image == nullptr) throw MissingPart(*this, "fill image");
        return Platform::PropertyTweens::FillAmount(*image, target, duration_);
    }
    // The size delta that gives the target width under the fill's anchors.
    const float span = fill.Size().x - fill.SizeDelta().x;
    return Platform::PropertyTweens::SizeDelta(fill, {target - span, fill.SizeDelta().y}, duration_);
}

void ProgressView::UpdateText(float progress, bool instantly) {
    if (!text_) return;
    if (instantly) {
        WriteText(progress);
        oldProgress_ = progress;
        return;
    }
    // The callback holds a Ref rather than a bare `this`, so a step that runs after the view is
    // destroyed finds null and does nothing.
    const Platform::Ref<ProgressView> self(this);
    textTween_ = Platform::TweenEngine::Of(GetEngine())
                     .Number(
                         oldProgress_, progress, duration_,
                         [self](float value) {
                             if (ProgressView* view = self.Get()) {
                                 // Recorded at each step, not just at the end, so an update that
                                 // interrupts the count resumes from the number on screen: stopped
                                 // at 0.4 on the way to 0.8, the next one starts at 0.4.
                                 view->oldProgress_ = value;
                                 view->WriteText(value);
                             }
                         },
                         *this);
    textTween_.SetEase(ease_);
}

void ProgressView::WriteText(float progress) {
    if (Platform::Text* text = text_.Get()) text->SetText(GetText(progress));
}

std::string ProgressView::GetText(float f) const {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::to_string(static_cast<long>(std::nearbyint(f * 100.0f))) + "%";
}

// Clears the flag so that the next Initialize measures the new fill. Passing the same fill again
// also measures it afresh, in Fill mode at its current amount.
void ProgressView::SetFill(Platform::RectTransform* fill) {
    fill_ = fill;
    initialized_ = false;
}

void ProgressView::SetText(Platform::Text* text) { text_ = text; }

void ProgressView::Inject(Platform::Injector& injector) {
    if (!fill_) injector.Optional(fill_);
    if (!text_) injector.Optional(text_);
}

void ProgressView::ReadFields(Platform::FieldReader& fields) {
    fields.ReadEnum("mode", mode_, {{"Size", Modes::Size}, {"Fill", Modes::Fill}});
    fields("duration", duration_)("minimum", minimum_)("fill", fill_)("text", text_);
    Screens::ReadEase(fields, "ease", ease_);
}

// Measures before an update has changed the fill; if no fill is set yet, UpdateProgress makes up
// for it.
void ProgressView::OnCreate() { Initialize(); }

} // namespace Vornkit::Assembly::Miscellaneous::View
