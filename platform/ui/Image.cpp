#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"

namespace Platform {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

} // namespace Platform
