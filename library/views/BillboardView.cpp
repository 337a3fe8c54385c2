#include "library/views/BillboardView.h"

#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void BillboardView::SetLookAtTarget(Platform::Transform* target) {
    lookAtTarget_ =
        target != nullptr ? Platform::Ref<Platform::Transform>(*target) : Platform::Ref<Platform::Transform>();
}

void BillboardView::ReadFields(Platform::FieldReader& fields) {
    fields("useCamera", useCamera_)("lookAtTarget", lookAtTarget_)("invert", invert_);
}

void BillboardView::Inject(Platform::Injector& injector) { injector.Optional(cameraController_); }

void BillboardView::OnLateFrame() {
    const Platform::Transform* point = lookAtTarget_.Get();
    if (point == nullptr && useCamera_) {
        if (const auto* camera = cameraController_.Get()) point = &camera->GetTransform();
    }
    if (point == nullptr) return;
    Platform::Transform& transform = GetTransform();
    const Platform::Vector3 own = transform.Position();
    Platform::Vector3 forward = point->Position() - own;
    // A zero direction has no heading to look along, so the rotation is left alone.
    if (glm::dot(forward, forward) == 0.0f) return;
    if (invert_) forward = -forward;
    // Inverting mirrors the point through the object: from x = 2 with the point at x = 5, it looks
    // at x = -1.
    transform.LookAt(own + forward);
}

} // namespace Vornkit::Assembly::Miscellaneous::View
