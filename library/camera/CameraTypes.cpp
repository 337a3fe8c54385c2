/*
 * Makes the camera installer available under the name "CameraInstaller" in the registry that
 * belongs to the given engine.
 */
#include "library/camera/CameraTypes.h"

#include "library/camera/CameraInstaller.h"
#include "platform/di/InstallerRegistry.h"

namespace Vornkit::Assembly::Camera {

void CameraTypes::Register(Platform::Engine& engine) {
    Platform::InstallerRegistry::Of(engine).Register<Context::CameraInstaller>("CameraInstaller");
}

} // namespace Vornkit::Assembly::Camera
