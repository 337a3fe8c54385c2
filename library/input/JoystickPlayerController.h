#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "library/input/IJoystickController.h"
#include "library/input/InputController.h"
#include "library/input/JoystickPlayerSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/physics/Rigidbody.h"

namespace Vornkit::Assembly::Joystick {

// Moves and turns a character's rigid body from a joystick while a counted touch is down, every
// physics step:
//   - without control, MoveSpeed decays towards 0 (by the factor 1 - 10·step) and nothing moves;
//   - touching with the stick barely off centre (direction length 0.01 or less): nothing at all;
//   - touching: the stick direction on the ground becomes LastDirection; at or above the dead
//     zone the horizontal velocity becomes playerSpeed(deflection beyond the dead zone, remapped
//     to [0, 1]) along the stick (MoveJoystickDirection) or the character's forward axis
//     (MoveForwardDirection), the vertical velocity stays;
//   - not touching: the angular velocity is cleared, the velocity stays;
//   - always: the body turns about its up axis towards LastDirection, by at most
//     playerRotationSpeed · lerp(1, top multiplier, last deflection) · step degrees (no turn while
//     LastDirection is still zero); the post-processors then adjust the velocity in registration
//     order, the body takes it, and MoveSpeed = |velocity| / playerSpeed(last deflection)
//     (0 where that speed is 0).
//
// Injected: the InputController (by its own type), IJoystickController, the settings and the
// Rigidbody it drives.
class JoystickPlayerController : public Platform::Component, public Platform::Injectable {
public:
    // Takes a velocity and returns the adjusted one; registered and unregistered by identity.
    using VelocityPostProcessor = std::function<Platform::Vector3(const Platform::Vector3&)>;

    bool HasControl() const { return hasControl_; }
    void SetHasControl(bool hasControl) { hasControl_ = hasControl; }
    // The current speed relative to the curve's speed at the current deflection.
    float MoveSpeed() const { return moveSpeed_; }
    // Factor on the joystick's deflection.
    float Sensitivity() const { return sensitivity_; }
    void SetSensitivity(float sensitivity) { sensitivity_ = sensitivity; }
    // The last stick direction laid on the ground plane (x, 0, y); zero before the first input.
    const Platform::Vector3& LastDirection() const { return lastDirection_; }
    void SetLastDirection(const Platform::Vector3& direction) { lastDirection_ = direction; }

    // Appends the post-processor unless it is already registered; a null or empty one throws
    // std::invalid_argument.
    void RegisterVelocityPostProcessor(const std::shared_ptr<VelocityPostProcessor>& postProcessor);
    // Removes it if registered.
    void UnregisterVelocityPostProcessor(const std::shared_ptr<VelocityPostProcessor>& postProcessor);

    void Inject(Platform::Injector& injector) override;
    void OnPhysicsStep() override;

private:
    // Sets the horizontal velocity from the stick; returns false when the stick is too close to
    // its centre for this step to do anything.
    bool Steer(Platform::Rigidbody& body, Platform::Vector3& velocity);
    void Turn(Platform::Rigidbody& body, float step) const;
    float SpeedAt(float deflection) const { return settings_->playerSpeed.Evaluate(deflection); }

    bool hasControl_ = true;
    float moveSpeed_ = 0.0f;
    float sensitivity_ = 1.0f;
    Platform::Ref<Input::InputController> inputController_;
    Platform::Ref<FloatingJoystick::Controller::IJoystickController> joystickController_;
    std::shared_ptr<JoystickPlayerSettings> settings_;
    Platform::Ref<Platform::Rigidbody> rigidbody_;
    std::vector<std::shared_ptr<VelocityPostProcessor>> velocityPostProcessors_;
    std::vector<std::shared_ptr<VelocityPostProcessor>> runningPostProcessors_;
    Platform::Vector3 lastDirection_{0.0f};
    float lastMagnitude_ = 0.0f;
};

} // namespace Vornkit::Assembly::Joystick
