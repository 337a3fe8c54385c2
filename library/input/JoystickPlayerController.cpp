/*
 * Drives a rigid body from the joystick in each physics step. OnPhysicsStep takes a local copy of
 * the body's velocity, lets Steer replace its horizontal part, turns the body, passes the copy
 * through the registered post-processors and only then writes it back. Steer leaves the stick's
 * direction and scaled deflection in lastDirection_ and lastMagnitude_, which outlive the touch,
 * so Turn keeps working towards the last heading after release.
 */
#include "library/input/JoystickPlayerController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"
#include "platform/math/Euler.h"
#include "platform/math/Mathf.h"

namespace Vornkit::Assembly::Joystick {

namespace {

// IJoystickController promises a direction of length 1 or 0, so this separates a pushed stick from
// an idle one.
constexpr float kSteadyStickLength = 0.01f;

float Heading(const Platform::Quaternion& rotation) { return Platform::Euler::FromQuaternion(rotation).y; }

} // namespace

void JoystickPlayerController::Inject(Platform::Injector& injector) {
    injector.Field(inputController_).Field(joystickController_).Field(settings_).Field(rigidbody_);
}

void JoystickPlayerController::RegisterVelocityPostProcessor(
    const std::shared_ptr<VelocityPostProcessor>& postProcessor) {
    // Rejects both a null pointer and a pointer to an empty function, which would otherwise throw
    // only when called in a physics step.
    if (postProcessor == nullptr || !*postProcessor)
        throw std::invalid_argument(
            "JoystickPlayerController.RegisterVelocityPostProcessor: the post-processor is empty");
    // Compares pointers, not callables: the caller must keep the same shared_ptr to unregister
    // later.
    if (std::find(velocityPostProcessors_.begin(), velocityPostProcessors_.end(), postProcessor) !=
        velocityPostProcessors_.end()) {
        return;
    }
    velocityPostProcessors_.push_back(postProcessor);
}

void JoystickPlayerController::UnregisterVelocityPostProcessor(
    const std::shared_ptr<VelocityPostProcessor>& postProcessor) {
    std::erase(velocityPostProcessors_, postProcessor);
}

void JoystickPlayerController::OnPhysicsStep() {
    const float step = GetEngine().GetTime().FixedDeltaTime();
    if (!hasControl_) {
        // With a step of 0.02 the factor is 0.2, so a MoveSpeed of 1 falls to 0.8, then 0.64.
        moveSpeed_ = Platform::Mathf::Lerp(moveSpeed_, 0.0f, step * 10.0f);
        return;
    }
    Platform::Rigidbody* body = rigidbody_.Get();
    if (body == nullptr) return;

    Platform::Vector3 velocity = body->Velocity();
    const Input::InputController* input = inputController_.Get();
    if (input != nullptr && input->IsTouching()) {
        // False ends the whole step: no turn, no post-processors, and MoveSpeed keeps its value.
        if (!Steer(*body, velocity)) return;
    } else {
        body->SetAngularVelocity(Platform::Vector3(0.0f));
    }
    Turn(*body, step);

    // A snapshot: a post-processor may unregister itself or others while they run. The scratch
    // list keeps its capacity, so this allocates nothing once grown.
    runningPostProcessors_ = velocityPostProcessors_;
    for (const std::shared_ptr<VelocityPostProcessor>& postProcessor : runningPostProcessors_) {
        velocity = (*postProcessor)(velocity);
    }
    runningPostProcessors_.clear();
    body->SetVelocity(velocity);

    const float curveSpeed = SpeedAt(lastMagnitude_);
    moveSpeed_ = curveSpeed != 0.0f ? glm::length(body->Velocity()) / curveSpeed : 0.0f;
}

bool JoystickPlayerController::Steer(Platform::Rigidbody& body, Platform::Vector3& velocity) {
    const FloatingJoystick::Controller::IJoystickController* joystick = joystickController_.Get();
    if (joystick == nullptr) return false;
    const Platform::Vector2 stick = joystick->Direction();
    if (glm::length(stick) <= kSteadyStickLength) return false;

    lastDirection_ = Platform::Vector3(stick.x, 0.0f, stick.y);
    lastMagnitude_ = joystick->Magnitude() * sensitivity_;
    const float deadZone = settings_->playerSpeedDeadZonePercentage;
    // Direction and deflection are already stored, so inside the dead zone the body still turns
    // while its velocity stays as it was.
    if (lastMagnitude_ < deadZone) return true;

    // With a dead zone of 0.2, a deflection of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, so speed
    // starts from the curve's beginning at the zone's edge.
    const float beyondDeadZone = Platform::Mathf::InverseLerp(deadZone, 1.0f, lastMagnitude_);
    const Platform::Vector3 direction = settings_->movementType == JoystickPlayerMovementTypes::MoveJoystickDirection
                                            ? glm::normalize(lastDirection_)
                                            : body.GetTransform().Forward();
    const Platform::Vector3 planar = SpeedAt(beyondDeadZone) * direction;
    velocity.x = planar.x;
    velocity.z = planar.z;
    return true;
}

void JoystickPlayerController::Turn(Platform::Rigidbody& body, float step) const {
    // Before the first stick input there is no heading to turn to.
    if (lastDirection_.x == 0.0f && lastDirection_.z == 0.0f) return;
    // With x as the first argument, the angle is measured from the z axis: stick up gives 0
    // degrees, stick right gives 90.
    const float target = Platform::Mathf::Rad2Deg * std::atan2(lastDirection_.x, lastDirection_.z);
    const Platform::Quaternion rotation = body.Rotation();
    const float rate = settings_->playerRotationSpeed *
                       Platform::Mathf::Lerp(1.0f, settings_->playerRotationSpeedTopVelocityMultiplier, lastMagnitude_);
    const float maxTurn = rate * step;
    // DeltaAngle picks the shorter way round: from 350 to 10 degrees is +20, cut to 6 if maxTurn
    // is 6.
    const float turn =
        Platform::Mathf::Clamp(Platform::Mathf::DeltaAngle(Heading(rotation), target), -maxTurn, maxTurn);
    body.MoveRotation(rotation * glm::angleAxis(Platform::Mathf::Deg2Rad * turn, Platform::Vector3(0, 1, 0)));
}

} // namespace Vornkit::Assembly::Joystick
