#pragma once

#include "../input/InputTestSupport.h"
#include "library/camera/AbstractFollowCameraController.h"
#include "library/camera/CameraTypes.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/render/Camera.h"

namespace CameraTest {

// The game's form: the follow camera without additions.
class CameraController final : public Vornkit::Assembly::Camera::Controller::AbstractFollowCameraController {};

// A camera rig: the controller on "Camera Rig" at the origin, the camera on its child "Main Camera";
// the camera settings from a CameraInstaller read from data.
class CameraFixture : public InputTest::InputFixture {
protected:
    CameraController& BuildRig();

    Platform::Camera* camera_ = nullptr;
    CameraController* controller_ = nullptr;
};

} // namespace CameraTest
