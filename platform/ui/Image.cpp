/*
 * Holds the image's fill rule: an amount set from code is clamped, while scene data outside 0..1
 * is reported as a failure.
 */
#include "platform/ui/Image.h"

#include "platform/core/FieldReader.h"
#include "platform/math/Mathf.h"

namespace Platform {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::ReadGraphicFields(FieldReader& fields) {
    fields.ReadEnum("type", type_, {{"Simple", Type::Simple}, {"Filled", Type::Filled}});
    fields.ReadEnum("fillMethod", fillMethod_,
                    {{"Horizontal", FillMethod::Horizontal},
                     {"Vertical", FillMethod::Vertical},
                     {"Radial360", FillMethod::Radial360}});
    fields("fillAmount", fillAmount_)("sprite", sprite_);
    // The range test is negated so that NaN fails too, as its comparisons are false.
    if (!(fillAmount_ >= 0.0f && fillAmount_ <= 1.0f))
        fields.Fail(fields.Path() + ".fillAmount", "a fill amount lies within 0..1");
}

} // namespace Platform
