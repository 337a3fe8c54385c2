/*
 * Gates feedback requests and passes them on to the haptics service or the camera controller. The
 * header's templates reduce any invoker to an IFeedbackObject, and ShouldApply then decides. The
 * camera is resolved through the injected container for each shake.
 */
#include "library/feedback/FeedbackController.h"

#include "library/camera/AbstractCameraController.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"
#include "platform/services/Haptics.h"

namespace Vornkit::Assembly::Feedback {

void FeedbackController::Inject(Platform::Injector& injector) {
    // The container is a required field, while the filter may stay unbound.
    injector.Field(diContainer_).Optional(feedbackFilter_);
}

void FeedbackController::ReadFields(Platform::FieldReader& fields) { fields("isHapticEnabled", isHapticEnabled_); }

// Null is refused first because the filter takes the invoker by reference; with no filter bound,
// every real source passes.
bool FeedbackController::ShouldApply(const IFeedbackObject* invoker, int id) const {
    if (invoker == nullptr) return false;
    if (feedbackFilter_) return feedbackFilter_->ShouldApply(*invoker, id);
    return true;
}

void FeedbackController::Haptic(const IFeedbackObject* invoker, Platform::HapticType type, int id) {
    if (!isHapticEnabled_ || !ShouldApply(invoker, id)) return;
    Pulse(type);
}

void FeedbackController::Pulse(Platform::HapticType type) { Platform::Haptics::Of(GetEngine()).Pulse(type); }

Camera::Controller::AbstractCameraController* FeedbackController::CameraController() {
    // Locking keeps the container alive during the lookup. When it is already gone, the null
    // result makes ShakeCamera do nothing.
    const std::shared_ptr<Platform::DiContainer> container = diContainer_.lock();
    if (!container) return nullptr;
    return container->ResolveRef<Camera::Controller::AbstractCameraController>().Get();
}

void FeedbackController::ShakeCamera(Camera::Model::CameraShakes cameraShake, bool scaledTime) {
    if (auto* camera = CameraController()) camera->Shake(cameraShake, scaledTime);
}

void FeedbackController::ShakeCamera(const Camera::Model::ShakeModel& shake, bool scaledTime) {
    if (auto* camera = CameraController()) camera->Shake(shake, scaledTime);
}

} // namespace Vornkit::Assembly::Feedback
