#pragma once

#include <nlohmann/json.hpp>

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
    CameraController& BuildRig(const nlohmann::json& installerFields = nlohmann::json::object()) {
        Vornkit::Assembly::Camera::CameraTypes::Register(GetEngine());
        auto installer = Platform::InstallerRegistry::Of(GetEngine())
                             .Create({{"type", "CameraInstaller"}, {"fields", installerFields}}, "Game.json", "$[0]");
        Platform::DiContainer& container =
            BuildContext([installer](Platform::DiContainer& c) { installer->InstallBindings(c); });
        Platform::SceneObject& rig = CreateObject("Camera Rig");
        Platform::SceneObject& cameraObject = CreateObject("Main Camera", &rig);
        camera_ = &cameraObject.AddComponent<Platform::Camera>();
        controller_ = &rig.AddUncreatedComponent<CameraController>();
        container.InjectComponent(*controller_);
        GetEngine().CreateComponent(*controller_);
        // As the game's composition root does: the contract served by the scene's controller.
        container.Bind<Vornkit::Assembly::Camera::Controller::AbstractCameraController>().FromInstance(
            static_cast<Vornkit::Assembly::Camera::Controller::AbstractCameraController&>(*controller_));
        Step();
        return *controller_;
    }

    Platform::Camera* camera_ = nullptr;
    CameraController* controller_ = nullptr;
};

} // namespace CameraTest
