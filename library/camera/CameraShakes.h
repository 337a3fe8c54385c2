#pragma once

#include <cstdint>

namespace Vornkit::Assembly::Camera::Model {

// The named camera shake presets of CameraSettings.
enum class CameraShakes : std::int32_t {
    ShortLight = 0,
    Light = 1,
    Medium = 2,
};

} // namespace Vornkit::Assembly::Camera::Model
