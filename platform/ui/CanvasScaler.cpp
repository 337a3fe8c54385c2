/*
 * Computes how many pixels a canvas unit covers, either as a fixed number or from the screen's
 * size against a reference resolution. The canvas pulls this value during its own layout; the
 * setters here store a checked or clamped setting and then ask the canvas on the same object to
 * lay itself out again.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/FieldReader.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"

namespace Platform {

void CanvasScaler::SetMode(ScaleMode mode) {
    mode_ = mode;
    RefreshCanvas();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(factor > 0.0f)) {
        throw std::invalid_argument("CanvasScaler on '" + Owner().Name() + "': scale factor " + std::to_string(factor) +
                                    " must be above 0");
    }
    constantScaleFactor_ = factor;
    RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        throw std::invalid_argument("CanvasScaler on '" + Owner().Name() + "': reference resolution " +
                                    std::to_string(resolution.x) + "x" + std::to_string(resolution.y) +
                                    " must be above 0");
    }
    referenceResolution_ = resolution;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    RefreshCanvas();
}

float CanvasScaler::ScaleFactorFor(const Vector2& screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
    // Blending the logarithms keeps a match of 0.5 fair: doubling one side and halving the other
    // leaves the scale alone.
    const float widthLog = std::log2(screenSize.x / referenceResolution_.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution_.y);
    // With a 1080x1920 reference, a 2160x1920 screen gives logarithms 1 and 0. A match of 0 yields
    // scale 2, a match of 1 yields 1, and 0.5 yields about 1.41.
    return std::exp2(Mathf::LerpUnclamped(widthLog, heightLog, match_));
}

void CanvasScaler::ReadFields(FieldReader& fields) {
    fields.ReadEnum(
        "scaleMode", mode_,
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    fields("constantScaleFactor", constantScaleFactor_)("referenceResolution", referenceResolution_)(
        "matchWidthOrHeight", match_);
    // The values are already stored when they are checked. Unlike the setters, reading asks for no
    // layout; the canvas sees the new values at its next refresh.
    if (!(constantScaleFactor_ > 0.0f))
        fields.Fail(fields.Path() + ".constantScaleFactor", "a scale factor is above 0");
    if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f)) {
        fields.Fail(fields.Path() + ".referenceResolution", "both sides of a resolution are above 0");
    }
    if (!(match_ >= 0.0f && match_ <= 1.0f))
        fields.Fail(fields.Path() + ".matchWidthOrHeight", "a match lies within 0..1");
}

// A canvas treats a disabled scaler as scale 1, so switching either way can change its layout.
void CanvasScaler::OnEnable() { RefreshCanvas(); }
void CanvasScaler::OnDisable() { RefreshCanvas(); }

void CanvasScaler::RefreshCanvas() {
    // Without a canvas on the object there is nothing to do. The canvas itself skips the work when
    // it is nested or its scale came out the same.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->RefreshLayout();
}

} // namespace Platform
