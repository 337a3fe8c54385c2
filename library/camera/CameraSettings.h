#pragma once

#include <map>

#include "library/camera/CameraShakes.h"
#include "library/camera/ShakeModel.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Camera::Model {

// The camera shake presets, filled at construction with the defaults:
//   ShortLight 0.2 s, strength 0.2, vibrato 20; Light 0.5 s, 0.2, 20; Medium 0.5 s, 0.4, 25;
//   all with randomness 90 and fade-out.
class CameraSettings {
public:
    CameraSettings();

    std::map<CameraShakes, ShakeModel> shakes;

    // The preset's values; std::out_of_range naming the preset when it is missing.
    const ShakeModel& Shake(CameraShakes preset) const;

    // From data: "shakes": {"Light": {"Duration": 0.4, ...}, ...}; each named preset is read over
    // its current values. An unknown preset name fails with its path.
    void ReadFields(Platform::FieldReader& fields);
};

// "ShortLight", "Light", "Medium"; "(unnamed)" for a value outside the enumeration.
const char* ToString(CameraShakes preset);

} // namespace Vornkit::Assembly::Camera::Model
