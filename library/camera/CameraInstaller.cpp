/*
 * Carries camera settings from data into the container, for injection into the camera controllers.
 */
#include "library/camera/CameraInstaller.h"

#include <memory>

#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Camera::Context {

void CameraInstaller::ReadFields(Platform::FieldReader& fields) { fields("cameraSettings", cameraSettings_); }

void CameraInstaller::InstallBindings(Platform::DiContainer& container) {
    // Binds a copy made at this moment, so reading fields afterwards does not change the bound
    // settings.
    container.Bind<Model::CameraSettings>().FromInstance(std::make_shared<Model::CameraSettings>(cameraSettings_));
}

} // namespace Vornkit::Assembly::Camera::Context
