/*
 * Sets the canvas scaler's match value once, at creation, from the device type; a later change of
 * the screen is not followed.
 */
#include "library/compatibility/ScaleCanvasForTablet.h"

#include "library/compatibility/IphoneCompatibility.h"
#include "library/debug/DebugTools.h"
#include "platform/ui/CanvasScaler.h"

namespace Vornkit::Assembly::Compatibility {

void ScaleCanvasForTablet::OnCreate() {
    auto* scaler = GetComponent<Platform::CanvasScaler>();
    if (scaler == nullptr) {
        Miscellaneous::Debug::DebugTools::LogError(*this, "No CanvasScaler on " + Owner().Name(), &Owner());
        return;
    }
    // A screen of unknown density counts as a phone and gets 0.
    const bool tablet = IphoneCompatibility::GetDeviceType(GetEngine()) == IphoneCompatibility::DeviceTypes::Tablet;
    scaler->SetMatchWidthOrHeight(tablet ? 1.0f : 0.0f);
}

} // namespace Vornkit::Assembly::Compatibility
