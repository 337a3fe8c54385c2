#pragma once

#include "platform/math/Vector.h"

namespace Vornkit::Assembly::FloatingJoystick::Controller {

// A virtual stick: where it points and how far it is pushed.
class IJoystickController {
public:
    virtual ~IJoystickController() = default;

    // The unit vector from the centre towards the finger, or zero.
    virtual Platform::Vector2 Direction() const = 0;
    // The deflection, in [0, 1].
    virtual float Magnitude() const = 0;
};

} // namespace Vornkit::Assembly::FloatingJoystick::Controller
