#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

class FieldReader;

// How a canvas on the same object maps its units to screen pixels.
class CanvasScaler : public Component {
public:
    enum class ScaleMode {
        // A fixed number of pixels per canvas unit.
        ConstantPixelSize,
        // The canvas is laid out for a reference resolution and scaled to the screen, matching its
        // width (0), its height (1) or a blend between them (on a logarithmic scale).
        ScaleWithScreenSize,
    };

    ScaleMode Mode() const { return mode_; }
    void SetMode(ScaleMode mode);
    // Pixels per canvas unit in ConstantPixelSize mode; std::invalid_argument unless above 0.
    float ConstantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor);
    // std::invalid_argument unless both sides are above 0.
    const Vector2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution);
    // 0 matches the width, 1 the height; clamped to 0..1.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Pixels per canvas unit on a screen of this size (pixels; a side of 0 or less gives 1).
    float ScaleFactorFor(const Vector2& screenSize) const;

    // Scene data: "scaleMode" ("ConstantPixelSize", "ScaleWithScreenSize"), "constantScaleFactor"
    // (above 0), "referenceResolution" (both sides above 0), "matchWidthOrHeight" (0..1).
    void ReadFields(FieldReader& fields);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCanvas();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    float constantScaleFactor_ = 1.0f;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
};

} // namespace Platform
