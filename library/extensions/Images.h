#pragma once

#include "platform/ui/Image.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

class Images {
public:
    // Sets the image colour's alpha to `a`, keeping red, green and blue.
    static void SetAlpha(Platform::Image& image, float a);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
