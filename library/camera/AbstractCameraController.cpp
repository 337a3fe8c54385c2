/*
 * Turns a shake request into one tween on the camera's local position, and a screen position into
 * a world ray. The preset and model overloads of Shake hand their values on to the overload taking
 * free values, which ends the camera's running tweens before it starts its own. Shakes and rays
 * reach the camera through Camera(), so injection or OnCreate must have supplied one before either
 * is used.
 */
#include "library/camera/AbstractCameraController.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace Vornkit::Assembly::Camera::Controller {

Platform::Camera& AbstractCameraController::Camera() const {
    Platform::Camera* camera = camera_.Get();
    if (camera == nullptr) throw std::logic_error("AbstractCameraController on '" + Owner().Name() + "': no camera");
    return *camera;
}

void AbstractCameraController::Inject(Platform::Injector& injector) {
    injector.Optional(camera_).Field(inputController_).Field(cameraSettings_);
}

void AbstractCameraController::OnCreate() {
    // A camera that is already set wins over the search. Finding none is not reported here;
    // Camera() throws at the first use instead.
    if (camera_ == nullptr) {
        if (Platform::Camera* own = Owner().GetComponentInChildren<Platform::Camera>(true)) {
            camera_ = Platform::Ref<Platform::Camera>(own);
        }
    }
}

void AbstractCameraController::ReadFields(Platform::FieldReader& fields) {
    fields("duration", duration_)("strength", strength_)("vibrato", vibrato_);
    fields("randomness", randomness_)("fadeOut", fadeOut_);
}

Platform::Tween AbstractCameraController::Shake(Model::CameraShakes cameraShake, bool scaledTime) {
    // Runs before the preset lookup, so a missing preset throws only after the running tweens have
    // been completed.
    StopCameraTweens();
    return Shake(cameraSettings_->Shake(cameraShake), scaledTime);
}

Platform::Tween AbstractCameraController::Shake(const Model::ShakeModel& shakeModel, bool scaledTime) {
    return Shake(shakeModel.Duration, shakeModel.Strength, shakeModel.Vibrato, shakeModel.Randomness,
                 shakeModel.FadeOut, scaledTime);
}

Platform::Tween AbstractCameraController::Shake(float duration, float strength, int vibrato, int randomness,
                                                bool fadeOut, bool scaledTime) {
    // Must come before the new tween is created: a shake started from a displaced camera would
    // take that displaced position as its rest.
    StopCameraTweens();
    // The one strength applies to all three axes: 0.2 becomes (0.2, 0.2, 0.2). The time flag is
    // inverted, so scaledTime false keeps the shake running while the time scale is 0.
    return Platform::TransformTweens::ShakeLocalPosition(Camera().GetTransform(), duration, Platform::Vector3(strength),
                                                         vibrato, static_cast<float>(randomness), false, fadeOut)
        .SetIgnoreTimeScale(!scaledTime);
}

void AbstractCameraController::TestShake() {
    shakeTest_.Kill(false);
    shakeTest_ = Shake(duration_, strength_, vibrato_, randomness_, fadeOut_, true);
}

Platform::Ray AbstractCameraController::GetRay() const {
    const Input::IInputController* input = inputController_.Get();
    if (input == nullptr) {
        throw std::logic_error("AbstractCameraController on '" + Owner().Name() + "': no input controller");
    }
    return GetRay(input->GetTouchPosition());
}

Platform::Ray AbstractCameraController::GetRay(const Platform::Vector2& position) const {
    return Camera().ScreenPointToRay(position);
}

void AbstractCameraController::StopCameraTweens() {
    Platform::TweenEngine::Of(GetEngine()).Complete(&Camera().GetTransform());
}

} // namespace Vornkit::Assembly::Camera::Controller
