#pragma once

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::FloatingJoystick::Model {

// Tuning of the floating joystick, edited with the game's settings.
class FloatingJoystickSettings {
public:
    // Divided by the screen density (pixels per inch): the full-deflection radius in pixels.
    float MaxSpeedSwipeLength() const { return maxSpeedSwipeLength; }
    void SetMaxSpeedSwipeLength(float value) { maxSpeedSwipeLength = value; }
    // Times the frame's duration: how fast the centre is dragged after a finger beyond full deflection.
    float FollowTouchSpeed() const { return followTouchSpeed; }
    void SetFollowTouchSpeed(float value) { followTouchSpeed = value; }

    void ReadFields(Platform::FieldReader& fields);

private:
    float maxSpeedSwipeLength = 2000.0f;
    float followTouchSpeed = 50000.0f;
};

} // namespace Vornkit::Assembly::FloatingJoystick::Model
