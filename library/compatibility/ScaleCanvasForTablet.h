#pragma once

#include "platform/core/Component.h"

namespace Vornkit::Assembly::Compatibility {

// On a canvas that scales with the screen: when created, makes the canvas scaler on the same
// object match the width on a phone (0) and the height on a tablet (1), so a layout made for a
// tall phone screen fits a squarer tablet. Without a canvas scaler it logs an error.
class ScaleCanvasForTablet : public Platform::Component {
public:
    void OnCreate() override;
};

} // namespace Vornkit::Assembly::Compatibility
