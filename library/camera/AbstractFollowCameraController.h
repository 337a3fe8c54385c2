#pragma once

#include <optional>

#include "library/camera/AbstractCameraController.h"
#include "library/camera/CameraModel.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Vornkit::Assembly::Camera::Controller {

// The follow camera: keeps its own transform at the CameraModel's offset and angle from Target,
// the position critically damped (smoothTime, the velocity carried between steps) and the
// rotation blended a fixed tenth of the way to the target angle at every step, whatever the step's
// length. It follows after all updates every frame (LateFrame) or every physics step (PhysicsStep),
// in game time when ScaledTime, else in real time. The camera may sit below the controller, so a
// shake (which moves the camera relative to its parent) adds to the follow without disturbing it.
//
// Idle while Target is none: clearing it freezes the camera where it is; a new target resumes from
// there with the remaining velocity unless SetToTarget is called. A Target set without a
// CameraModel is logged as an error (once until either changes) and the camera does not move.
// A follow step allocates nothing.
class AbstractFollowCameraController : public AbstractCameraController {
public:
    // The weight of the target rotation in each step's blend.
    static constexpr float kRotationBlend = 0.1f;

    Platform::Transform* Target() const { return target_.Get(); }
    // nullptr clears the target.
    void SetTarget(Platform::Transform* target);
    virtual bool ScaledTime() const { return scaledTime_; }
    virtual void SetScaledTime(bool scaledTime) { scaledTime_ = scaledTime; }
    // The model in use, or nullptr when none is set.
    const Model::CameraModel* CameraModel() const { return cameraModel_ ? &*cameraModel_ : nullptr; }
    void SetCameraModel(const Model::CameraModel& model);
    void ClearCameraModel();

    // Puts the controller on its target position and rotation at once and stops the smoothing's
    // motion. Does nothing without a target; logs an error without a model.
    void SetToTarget();
    // The target's world position plus the offset (in world axes). Requires a target and a model
    // (asserted); the controller's own position otherwise.
    virtual Platform::Vector3 GetTargetPosition() const;

    // From data, besides the shake test values: "scaledTime", "cameraModel", "target" (a reference).
    void ReadFields(Platform::FieldReader& fields);

    void OnLateFrame() override;
    void OnPhysicsStep() override;

protected:
    virtual void UpdateFollow(float deltaTime);
    virtual void UpdatePosition(float deltaTime);
    virtual void UpdateRotation(float deltaTime);
    virtual Platform::Quaternion GetTargetRotation() const;

    // The smoothing's state, world units per second.
    Platform::Vector3 velocity_{0.0f};

private:
    // True when a follow step may run; reports a target without a model.
    bool CanFollow(Model::CameraModel::UpdateModes mode);
    bool ReadyToFollow();

    Platform::Ref<Platform::Transform> target_;
    bool scaledTime_ = true;
    std::optional<Model::CameraModel> cameraModel_;
    bool missingModelReported_ = false;
};

} // namespace Vornkit::Assembly::Camera::Controller
