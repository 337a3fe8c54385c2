#pragma once

#include <memory>
#include <type_traits>

#include "library/camera/CameraShakes.h"
#include "library/camera/ShakeModel.h"
#include "library/feedback/IFeedbackFilter.h"
#include "library/feedback/IFeedbackObject.h"
#include "platform/core/Component.h"
#include "platform/di/Injectable.h"
#include "platform/services/HapticType.h"

namespace Platform {
class DiContainer;
class FieldReader;
} // namespace Platform

namespace Vornkit::Assembly::Camera::Controller {
class AbstractCameraController;
}

namespace Vornkit::Assembly::Feedback {

// The single entry point for physical feedback: haptic pulses (switchable as a whole) and camera
// shakes. A request takes effect only when its invoker is a feedback source (IFeedbackObject) and
// the bound filter, if any, lets it through; callers without a number of their own pass id -1.
// Within one request the pulse comes first, then the shake.
class FeedbackController : public Platform::Component, public Platform::Injectable {
public:
    // Haptic pulses are played; camera shakes ignore this switch.
    bool IsHapticEnabled() const { return isHapticEnabled_; }
    void SetHapticEnabled(bool enabled) { isHapticEnabled_ = enabled; }

    // The container (to find the camera controller at each shake) and the optional filter.
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);

    // A haptic pulse of `type` for `invoker`, when haptics are enabled (the filter is asked only
    // then). An invoker that is not a feedback source (or null) gets nothing.
    template <typename T>
    void Feedback(const T* invoker, Platform::HapticType type, int id = -1) {
        Haptic(SourceOf(invoker), type, id);
    }

    // A camera shake with a preset of the camera settings, whether or not haptics are enabled;
    // scaledTime false runs it in real time.
    template <typename T>
    void Feedback(const T* invoker, Camera::Model::CameraShakes cameraShake, bool scaledTime, int id) {
        if (ShouldApply(SourceOf(invoker), id)) ShakeCamera(cameraShake, scaledTime);
    }
    // A haptic pulse (when haptics are enabled), then a camera shake with a preset.
    template <typename T>
    void Feedback(const T* invoker, Platform::HapticType type, Camera::Model::CameraShakes cameraShake, bool scaledTime,
                  int id) {
        if (!ShouldApply(SourceOf(invoker), id)) return;
        if (isHapticEnabled_) Pulse(type);
        ShakeCamera(cameraShake, scaledTime);
    }
    // A haptic pulse (when haptics are enabled), then a camera shake with the given values.
    template <typename T>
    void Feedback(const T* invoker, Platform::HapticType type, const Camera::Model::ShakeModel& shake, bool scaledTime,
                  int id) {
        if (!ShouldApply(SourceOf(invoker), id)) return;
        if (isHapticEnabled_) Pulse(type);
        ShakeCamera(shake, scaledTime);
    }

    // The feedback source behind any object, or nullptr when it is none.
    template <typename T>
    static const IFeedbackObject* SourceOf(const T* invoker) {
        if constexpr (std::is_convertible_v<const T*, const IFeedbackObject*>) {
            return invoker;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const IFeedbackObject*>(invoker);
        } else {
            return nullptr;
        }
    }

private:
    bool ShouldApply(const IFeedbackObject* invoker, int id) const;
    void Haptic(const IFeedbackObject* invoker, Platform::HapticType type, int id);
    void Pulse(Platform::HapticType type);
    // The camera controller is looked up at each request, so one bound after this controller is
    // found; MissingBindingError when none is bound. Its shake cuts a running one short.
    Camera::Controller::AbstractCameraController* CameraController();
    void ShakeCamera(Camera::Model::CameraShakes cameraShake, bool scaledTime);
    void ShakeCamera(const Camera::Model::ShakeModel& shake, bool scaledTime);

    bool isHapticEnabled_ = true;
    std::weak_ptr<Platform::DiContainer> diContainer_;
    std::shared_ptr<IFeedbackFilter> feedbackFilter_;
};

} // namespace Vornkit::Assembly::Feedback
