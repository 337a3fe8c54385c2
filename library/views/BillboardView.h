#pragma once

#include "library/camera/AbstractCameraController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/di/Injectable.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// Faces a point after all updates, every frame: `lookAtTarget`, or else the camera controller's
// transform when `useCamera` is set and a camera controller was injected (optional). With `invert`
// it turns its back to the point. Without a point, or standing on it, it keeps its rotation.
class BillboardView : public Platform::Component, public Platform::Injectable {
public:
    bool UseCamera() const { return useCamera_; }
    void SetUseCamera(bool useCamera) { useCamera_ = useCamera; }
    Platform::Transform* LookAtTarget() const { return lookAtTarget_.Get(); }
    void SetLookAtTarget(Platform::Transform* target);
    bool Invert() const { return invert_; }
    void SetInvert(bool invert) { invert_ = invert; }

    // From data: "useCamera", "lookAtTarget" (a reference), "invert".
    void ReadFields(Platform::FieldReader& fields);
    void Inject(Platform::Injector& injector) override;
    void OnLateFrame() override;

private:
    Platform::Ref<Camera::Controller::AbstractCameraController> cameraController_;
    bool useCamera_ = false;
    Platform::Ref<Platform::Transform> lookAtTarget_;
    bool invert_ = false;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
