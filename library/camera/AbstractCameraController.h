#pragma once

#include <memory>

#include "library/camera/CameraSettings.h"
#include "library/camera/CameraShakes.h"
#include "library/camera/ShakeModel.h"
#include "library/input/IInputController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Camera::Controller {

// The game's camera controller contract: shakes with named presets or free values, and rays from
// the screen into the world.
//
// A shake moves the camera's transform relative to its parent and never adds to a running one:
// every tween on the camera's transform is first completed (jumping to its end, so the camera is
// back at rest). scaledTime true runs it in game time, false in real time.
//
// Injected: the IInputController, the CameraSettings and, optionally, the Camera; without a bound
// camera it takes the first camera at or below its own object when it is created.
class AbstractCameraController : public Platform::Component, public Platform::Injectable {
public:
    // The shaken camera that casts rays; std::logic_error when there is none.
    Platform::Camera& Camera() const;

    // Plays the preset from CameraSettings; std::out_of_range naming a preset that is missing.
    Platform::Tween Shake(Model::CameraShakes cameraShake, bool scaledTime);
    // Plays the model's values.
    virtual Platform::Tween Shake(const Model::ShakeModel& shakeModel, bool scaledTime);
    // Plays free values (randomness in degrees, clamped to 0..180 by the shake).
    virtual Platform::Tween Shake(float duration, float strength, int vibrato, int randomness, bool fadeOut,
                                  bool scaledTime);

    // The editor's test: replaces the previous test shake with one of this component's own values
    // (duration, strength, vibrato, randomness, fadeOut), in game time.
    void TestShake();

    // A ray from the camera through the current touch position (IInputController::GetTouchPosition).
    Platform::Ray GetRay() const;
    // A ray from the camera through a screen position in pixels.
    Platform::Ray GetRay(const Platform::Vector2& position) const;

    // From data: the test shake's "duration", "strength", "vibrato", "randomness", "fadeOut".
    void ReadFields(Platform::FieldReader& fields);
    void Inject(Platform::Injector& injector) override;
    void OnCreate() override;

protected:
    const std::shared_ptr<Model::CameraSettings>& CameraSettings() const { return cameraSettings_; }
    // Completes every tween on the camera's transform.
    void StopCameraTweens();

private:
    Platform::Ref<Platform::Camera> camera_;
    float duration_ = 1.0f;
    float strength_ = 0.2f;
    int vibrato_ = 20;
    int randomness_ = 90;
    bool fadeOut_ = true;
    Platform::Ref<Input::IInputController> inputController_;
    std::shared_ptr<Model::CameraSettings> cameraSettings_;
    Platform::Tween shakeTest_;
};

} // namespace Vornkit::Assembly::Camera::Controller
