#pragma once

#include <cstdint>

namespace Vornkit::Assembly::Joystick {

// Which way a joystick-driven character moves.
enum class JoystickPlayerMovementTypes : std::int32_t {
    // Along the character's own forward axis: it moves where it faces.
    MoveForwardDirection = 0,
    // Straight along the stick's direction.
    MoveJoystickDirection = 1,
};

} // namespace Vornkit::Assembly::Joystick
