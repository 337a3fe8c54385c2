#pragma once

#include "platform/tween/Ease.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Screens {

// The easings of an animator's show and of its hide.
struct ShowHideEases {
    Platform::Ease show = Platform::Ease::OutBack;
    Platform::Ease hide = Platform::Ease::InBack;

    // Reads "easeShow" and "easeHide" from the animator's own fields (absent ones stay).
    void ReadFrom(Platform::FieldReader& fields);
};

} // namespace Vornkit::Assembly::Screens
