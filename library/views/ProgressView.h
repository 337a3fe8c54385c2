#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/promise/Promise.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Platform {
class FieldReader;
class Image;
class RectTransform;
class Text;
} // namespace Platform

namespace Vornkit::Assembly::Miscellaneous::View {

// A progress bar with an optional percentage text. In Size mode the fill's width runs from the
// floor (`minimum`) up to its parent's width; in Fill mode the fill image's fill amount runs up to
// the amount it was designed with. Each update replaces the running bar and text animations.
class ProgressView : public Platform::Component, public Platform::Injectable {
public:
    enum class Modes { Size = 0, Fill = 1 };

    // Shows `progress` (clamped to 0..1): at once (an already resolved promise), or animated over
    // `duration` with `ease` (resolved when the bar arrives). The bar never goes below `minimum`
    // unless ignoreMinimum. Without a fill, or in Fill mode without an image on it, both forms
    // reject with the same std::runtime_error naming the view's object, and nothing changes.
    Platform::Promise<void> UpdateProgress(float progress, bool instantly = false, bool ignoreMinimum = false);
    // Takes the fill's image and the bar's full value, the first time only (also on creation).
    void Initialize();

    // f × 100 rounded to a whole number, halves to the even neighbour, then "%": 0.125 gives "12%".
    virtual std::string GetText(float f) const;

    Modes Mode() const { return mode_; }
    void SetMode(Modes mode) { mode_ = mode; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetEase(Platform::Ease ease) { ease_ = ease; }
    float Minimum() const { return minimum_; }
    void SetMinimum(float minimum) { minimum_ = minimum; }
    void SetFill(Platform::RectTransform* fill);
    void SetText(Platform::Text* text);
    // The bar's value at 100 %.
    float FullWidth() const { return fullWidth_; }
    // The progress the text shows.
    float OldProgress() const { return oldProgress_; }

    // The fill and the text (from scene data, else from the container when bound).
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;

private:
    void UpdateText(float progress, bool instantly);
    void WriteText(float progress);
    Platform::Tween TweenBar(float target);

    Modes mode_ = Modes::Size;
    float duration_ = 0.3f;
    Platform::Ease ease_ = Platform::Ease::OutQuad;
    float minimum_ = 0.0f;
    Platform::Ref<Platform::RectTransform> fill_;
    Platform::Ref<Platform::Text> text_;
    Platform::Ref<Platform::Image> image_;
    float fullWidth_ = 0.0f;
    Platform::Tween tween_;
    Platform::Tween textTween_;
    bool initialized_ = false;
    float oldProgress_ = 0.0f;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
