/*
 * Writes the image's colour back with one channel replaced; `a` is not clamped here.
 */
#include "library/extensions/Images.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

void Images::SetAlpha(Platform::Image& image, float a) { image.SetColor(image.GetColor().WithAlpha(a)); }

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
