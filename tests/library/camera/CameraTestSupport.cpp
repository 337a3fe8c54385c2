/*
 * Builds the rig that the camera tests share, in the order the game needs: types registered,
 * settings bound by an installer read from JSON, then the scene objects, then the controller. One
 * frame is stepped before the controller is handed out.
 */
#include "CameraTestSupport.h"

#include "ParsedJson.h"

namespace CameraTest {

CameraController& CameraFixture::BuildRig() {
    Vornkit::Assembly::Camera::CameraTypes::Register(GetEngine());
    auto installer =
        Platform::InstallerRegistry::Of(GetEngine())
            .Create(*TestSupport::ParsedJson(R"({"type": "CameraInstaller", "fields": {}})"), "Game.json", "$[0]");
    Platform::DiContainer& container =
        BuildContext([installer](Platform::DiContainer& c) { installer->InstallBindings(c); });
    Platform::SceneObject& rig = CreateObject("Camera Rig");
    Platform::SceneObject& cameraObject = CreateObject("Main Camera", &rig);
    camera_ = &cameraObject.AddComponent<Platform::Camera>();
    controller_ = &rig.AddUncreatedComponent<CameraController>();
    // Injection comes between adding the component and creating it, so that its dependencies are
    // in place when its creation code runs.
    container.InjectComponent(*controller_);
    GetEngine().CreateComponent(*controller_);
    // As the game's composition root does: the contract served by the scene's controller.
    container.Bind<Vornkit::Assembly::Camera::Controller::AbstractCameraController>().FromInstance(
        static_cast<Vornkit::Assembly::Camera::Controller::AbstractCameraController&>(*controller_));
    Step();
    return *controller_;
}

} // namespace CameraTest
