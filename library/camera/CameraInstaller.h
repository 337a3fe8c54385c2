#pragma once

#include "library/camera/CameraSettings.h"
#include "platform/di/Installer.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Camera::Context {

// Binds the camera settings it carries ("cameraSettings" in data, over the defaults) as an instance.
class CameraInstaller final : public Platform::Installer {
public:
    CameraInstaller() = default;
    explicit CameraInstaller(const Model::CameraSettings& settings) : cameraSettings_(settings) {}

    void ReadFields(Platform::FieldReader& fields);
    void InstallBindings(Platform::DiContainer& container) override;

private:
    Model::CameraSettings cameraSettings_;
};

} // namespace Vornkit::Assembly::Camera::Context
