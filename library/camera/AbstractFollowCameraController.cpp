/*
 * Moves the controller's own transform towards the target, either per frame or per physics step as
 * the camera model's updateMode selects. Both engine callbacks ask CanFollow, which lets only the
 * matching one through, and then pass their time step to UpdateFollow, which moves first and
 * rotates second. The position smoothing keeps its state in velocity_ between steps, and
 * SetToTarget resets it. Nothing moves until both a target and a camera model are set.
 */
#include "library/camera/AbstractFollowCameraController.h"

#include <cassert>

#include "library/debug/DebugTools.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/math/Euler.h"
#include "platform/math/Mathf.h"

namespace Vornkit::Assembly::Camera::Controller {

void AbstractFollowCameraController::SetTarget(Platform::Transform* target) {
    target_ = target != nullptr ? Platform::Ref<Platform::Transform>(*target) : Platform::Ref<Platform::Transform>();
    // Arms the error again, so a new target that still lacks a model is reported once more.
    missingModelReported_ = false;
}

void AbstractFollowCameraController::SetCameraModel(const Model::CameraModel& model) {
    cameraModel_ = model;
    missingModelReported_ = false;
}

void AbstractFollowCameraController::ClearCameraModel() {
    cameraModel_.reset();
    missingModelReported_ = false;
}

void AbstractFollowCameraController::ReadFields(Platform::FieldReader& fields) {
    AbstractCameraController::ReadFields(fields);
    fields("scaledTime", scaledTime_)("target", target_);
    // The data is read into a fresh model, so a key left out takes CameraModel's default
    // (smoothTime 0.2) and not the value of a model set earlier. Without "cameraModel" the earlier
    // model stays.
    if (fields.Has("cameraModel")) {
        Model::CameraModel model;
        fields("cameraModel", model);
        cameraModel_ = model;
    }
}

void AbstractFollowCameraController::SetToTarget() {
    if (!ReadyToFollow()) return;
    GetTransform().SetPositionAndRotation(GetTargetPosition(), GetTargetRotation());
    // A leftover velocity would carry the next smoothed step past the position just reached.
    velocity_ = Platform::Vector3(0.0f);
}

Platform::Vector3 AbstractFollowCameraController::GetTargetPosition() const {
    const Platform::Transform* target = target_.Get();
    assert(target != nullptr && cameraModel_ && "the target position needs a target and a camera model");
    // The assert is gone when NDEBUG is defined, so this check still prevents a null dereference;
    // returning the own position means no movement.
    if (target == nullptr || !cameraModel_) return GetTransform().Position();
    return target->Position() + cameraModel_->offset;
}

Platform::Quaternion AbstractFollowCameraController::GetTargetRotation() const {
    return cameraModel_ ? Platform::Euler::ToQuaternion(cameraModel_->angle) : GetTransform().Rotation();
}

void AbstractFollowCameraController::OnLateFrame() {
    if (!CanFollow(Model::CameraModel::UpdateModes::LateFrame)) return;
    const Platform::Time& time = GetEngine().GetTime();
    UpdateFollow(ScaledTime() ? time.DeltaTime() : time.UnscaledDeltaTime());
}

void AbstractFollowCameraController::OnPhysicsStep() {
    if (!CanFollow(Model::CameraModel::UpdateModes::PhysicsStep)) return;
    const Platform::Time& time = GetEngine().GetTime();
    // A physics step covers the fixed step of game time: that much real time at the current scale.
    const float step = time.FixedDeltaTime();
    const float scale = time.TimeScale();
    // With a fixed step of 0.02 and a scale of 0.5, a step covers 0.04 s of real time. A scale of
    // 0 or less would make the division meaningless, so the plain step is used.
    UpdateFollow(ScaledTime() || scale <= 0.0f ? step : step / scale);
}

bool AbstractFollowCameraController::CanFollow(Model::CameraModel::UpdateModes mode) {
    if (target_ == nullptr) return false;
    if (!ReadyToFollow()) return false;
    return cameraModel_->updateMode == mode;
}

bool AbstractFollowCameraController::ReadyToFollow() {
    if (target_ == nullptr) return false;
    if (cameraModel_) return true;
    // Both callbacks come through here, so without the flag the error would repeat at every frame
    // and physics step.
    if (!missingModelReported_) {
        missingModelReported_ = true;
        Miscellaneous::Debug::DebugTools::LogError(
            *this, "Target is set without a CameraModel; the camera stays where it is", this);
    }
    return false;
}

void AbstractFollowCameraController::UpdateFollow(float deltaTime) {
    UpdatePosition(deltaTime);
    UpdateRotation(deltaTime);
}

void AbstractFollowCameraController::UpdatePosition(float deltaTime) {
    Platform::Transform& transform = GetTransform();
    const Platform::Vector3 target = GetTargetPosition();
    // Relies on the model having been confirmed by ReadyToFollow; a subclass that calls this
    // directly must ensure that too.
    if (cameraModel_->smoothTime > 0.0f) {
        transform.SetPosition(
            Platform::Mathf::SmoothDamp(transform.Position(), target, velocity_, cameraModel_->smoothTime, deltaTime));
    } else {
        transform.SetPosition(target);
    }
}

void AbstractFollowCameraController::UpdateRotation(float /*deltaTime*/) {
    Platform::Transform& transform = GetTransform();
    const Platform::Quaternion current = transform.Rotation();
    Platform::Quaternion target = GetTargetRotation();
    // The blend takes the short way round: q and -q are the same rotation.
    if (glm::dot(current, target) < 0.0f) target = -target;
    // The blend works on the four components and shortens the quaternion, so it is normalised back
    // to a rotation. Each step leaves about 0.9 of the remaining angle: after ten steps roughly 35
    // percent is left.
    transform.SetRotation(glm::normalize(glm::lerp(current, target, kRotationBlend)));
}

} // namespace Vornkit::Assembly::Camera::Controller
