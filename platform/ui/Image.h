#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

// A coloured rectangle, optionally showing a sprite, optionally drawn only in part (a progress
// bar, a radial timer).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // The part drawn when the type is Filled, clamped to 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // The name of the sprite the renderer draws; empty for a plain colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

protected:
    // Scene data: "type" ("Simple", "Filled"), "fillMethod" ("Horizontal", "Vertical",
    // "Radial360"), "fillAmount" (0..1), "sprite".
    void ReadGraphicFields(FieldReader& fields) override;

private:
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    std::string sprite_;
};

} // namespace Platform
