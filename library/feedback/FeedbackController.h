#pragma once

#include <memory>
#include <type_traits>

#include "library/feedback/IFeedbackFilter.h"
#include "library/feedback/IFeedbackObject.h"
#include "platform/core/Component.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injectable.h"
#include "platform/services/HapticType.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Feedback {

// The camera contract that plays shakes described by S: CameraShakeContract<S>::Type, a component
// bound in the container with Shake(const S&, bool scaledTime). The camera area declares it for its
// presets and its shake models.
template <typename S>
struct CameraShakeContract;

template <typename S>
concept CameraShake = requires {
    typename CameraShakeContract<S>::Type;
};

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

    // A camera shake (a preset or the values of a model), whether or not haptics are enabled.
    template <typename T, CameraShake S>
    void Feedback(const T* invoker, const S& shake, bool scaledTime, int id) {
        if (!ShouldApply(SourceOf(invoker), id)) return;
        ShakeCamera(shake, scaledTime);
    }

    // A haptic pulse (when haptics are enabled), then a camera shake.
    template <typename T, CameraShake S>
    void Feedback(const T* invoker, Platform::HapticType type, const S& shake, bool scaledTime, int id) {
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
    // Looks the camera controller up at each request, so one bound after this controller is found;
    // MissingBindingError when none is bound. The camera's shake cuts a running one short.
    template <CameraShake S>
    void ShakeCamera(const S& shake, bool scaledTime) {
        const std::shared_ptr<Platform::DiContainer> container = diContainer_.lock();
        if (!container) return;
        auto camera = container->template ResolveRef<typename CameraShakeContract<S>::Type>();
        if (auto* controller = camera.Get()) controller->Shake(shake, scaledTime);
    }

    bool isHapticEnabled_ = true;
    std::weak_ptr<Platform::DiContainer> diContainer_;
    std::shared_ptr<IFeedbackFilter> feedbackFilter_;
};

} // namespace Vornkit::Assembly::Feedback
