/*
 * Turns the finger's path into a stick direction and deflection once a frame. OnFrame compares the
 * InputController's touch state with its own flag to find press and release, fixes the centre on a
 * press and zeroes the output on a release. Follow then shifts the centre for later frames.
 */
#include "library/input/FloatingJoystickController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"
#include "platform/math/Mathf.h"

namespace Vornkit::Assembly::FloatingJoystick::Controller {

void FloatingJoystickController::Inject(Platform::Injector& injector) {
    injector.Field(inputController_).Field(settings_);
}

void FloatingJoystickController::OnFrame() {
    const Input::InputController* input = inputController_.Get();
    const bool touching = input != nullptr && input->IsTouching();
    if (wasTouching_ && !touching) {
        wasTouching_ = false;
        magnitude_ = 0.0f;
        direction_ = Platform::Vector2(0.0f);
    } else if (!wasTouching_ && touching) {
        wasTouching_ = true;
        startPosition_ = input->GetTouchPosition();
    }
    if (!touching) return;

    const Platform::Vector2 touch = input->GetTouchPosition();
    const Platform::Vector2 offset = touch - startPosition_;
    const float distance = glm::length(offset);
    // With a swipe length of 2000 and a density of 400 the radius is 5 pixels, so a finger 2
    // pixels away gives a magnitude of 0.4.
    const float fullDeflection = settings_->MaxSpeedSwipeLength() / input->ScreenDensity();
    // A radius of zero cannot be divided by; there the slightest offset counts as full deflection.
    magnitude_ = fullDeflection > 0.0f
                     ? std::fabs(Platform::Mathf::Clamp(distance, -fullDeflection, fullDeflection) / fullDeflection)
                     : (distance > 0.0f ? 1.0f : 0.0f);
    direction_ = distance > 0.0f ? offset / distance : Platform::Vector2(0.0f);
    // Runs last because it needs the new direction_; this frame's output is still measured from
    // the old centre.
    if (distance >= fullDeflection) Follow(touch, fullDeflection);
}

void FloatingJoystickController::Follow(const Platform::Vector2& touch, float fullDeflection) {
    // The centre is pulled towards a point one pixel short of the finger, and only moves when that
    // leaves the finger beyond full deflection.
    const Platform::Vector2 beforeFinger = touch - direction_;
    const float t = GetEngine().GetTime().DeltaTime() * settings_->FollowTouchSpeed();
    const Platform::Vector2 next = Platform::Mathf::Lerp(startPosition_, beforeFinger, t);
    if (glm::length(touch - next) > fullDeflection) startPosition_ = next;
}

} // namespace Vornkit::Assembly::FloatingJoystick::Controller
