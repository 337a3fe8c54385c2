#pragma once

#include <memory>

#include "library/input/FloatingJoystickSettings.h"
#include "library/input/IJoystickController.h"
#include "library/input/InputController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"

namespace Vornkit::Assembly::FloatingJoystick::Controller {

// A joystick placed where the finger goes down: the first point of a counted touch becomes the
// centre, and the finger's offset from it gives Direction and Magnitude. Full deflection is
// reached maxSpeedSwipeLength / density pixels from the centre; a finger beyond it drags the
// centre after it (followTouchSpeed). Idle (zero values) while no touch counts.
//
// Injected: the InputController (by its own type) and the FloatingJoystickSettings.
class FloatingJoystickController : public Platform::Component, public Platform::Injectable, public IJoystickController {
public:
    Platform::Vector2 Direction() const override { return direction_; }
    float Magnitude() const override { return magnitude_; }
    // The joystick's centre in screen pixels; kept while idle.
    Platform::Vector2 StartPosition() const { return startPosition_; }

    void Inject(Platform::Injector& injector) override;
    void OnFrame() override;

private:
    void Follow(const Platform::Vector2& touch, float fullDeflection);

    Platform::Vector2 direction_{0.0f};
    float magnitude_ = 0.0f;
    Platform::Vector2 startPosition_{0.0f};
    Platform::Ref<Input::InputController> inputController_;
    std::shared_ptr<Model::FloatingJoystickSettings> settings_;
    bool wasTouching_ = false;
};

} // namespace Vornkit::Assembly::FloatingJoystick::Controller
