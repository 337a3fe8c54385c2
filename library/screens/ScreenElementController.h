#pragma once

#include <string_view>
#include <vector>

#include "library/screens/AnimatorType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/promise/Promise.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Screens::Animators::Abstract {
class AbstractScreenElementAnimator;
}

namespace Vornkit::Assembly::Screens::Controller {

class ScreenController;

// One animated piece of a screen, with exactly one animator on its own object. A toggle turns a
// show or hide into a promise that tells the screen when to go on with the next element: at the
// end of the animation (blocksCompletely), or after blockDuration while the animation runs on;
// an optional pause follows, then the post-toggle hook. playbackSpeed divides the animation and
// block durations, not the pauses.
//
// Derived views extend OnPreToggle/OnPostToggle (and Inject, calling the base first).
class ScreenElementController : public Platform::Component, public Platform::Injectable {
public:
    using Animator = Animators::Abstract::AbstractScreenElementAnimator;

    // Shows (toggle) or hides the element. Resolves at once when the object is already in the
    // requested state; an element that is not IsActive, or a disabled component, is deactivated at
    // once instead. A failing hook or animator rejects the promise and is logged as
    // "Error in <name>:" followed by the failure; a hide deactivates the object after its animation.
    Platform::Promise<void> Toggle(bool toggle, bool instantly = false, float playbackSpeed = 1.0f);

    // Registers with (or leaves) the first screen on this object or above it; nothing without one.
    void ToggleRegistration(bool registerElement);

    bool IsAnimating() const { return isAnimating_; }
    // When false the element is never animated: a toggle that changes its state hides it at once.
    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active) { isActive_ = active; }

    float AnimationDuration() const { return animationDuration_; }
    void SetAnimationDuration(float seconds) { animationDuration_ = seconds; }
    bool ScaledTime() const { return scaledTime_; }
    void SetScaledTime(bool scaled) { scaledTime_ = scaled; }
    bool EnableInteractions() const { return enableInteractions_; }
    void SetEnableInteractions(bool enable) { enableInteractions_ = enable; }
    bool BlocksCompletely() const { return blocksCompletely_; }
    void SetBlocksCompletely(bool blocks) { blocksCompletely_ = blocks; }
    float BlockDuration() const { return blockDuration_; }
    void SetBlockDuration(float seconds) { blockDuration_ = seconds; }
    bool HasDelay() const { return hasDelay_; }
    // Pauses after a show and after a hide (hasDelay switches them on).
    void SetDelays(float show, float hide);
    void SetHasDelay(bool hasDelay) { hasDelay_ = hasDelay; }

    // The animator: the stored one, else the one on this object (looked up once found).
    Animator* ScreenElementAnimator();
    const AnimatorType& GetAnimatorType() const { return animatorType_; }
    // Chooses a kind and puts an animator of it on the object (see OnPickedAnimator).
    void SetAnimatorType(AnimatorType type);

    // ---- Design time.

    // The defaults of a freshly added element: 0.3 s durations, the Scale kind, its animator, and
    // registration with the enclosing screen.
    void Reset();
    // Keeps an animator of the chosen kind: an animator of another kind is destroyed at once and
    // one of the chosen kind added (OnConstructed is called on it). An unknown kind leaves none.
    void OnPickedAnimator();
    void CreateAnimator();
    // Every kind to choose from.
    std::vector<AnimatorType> GetScreenElementAnimators() const;
    void ToggleExtras() { showExtras_ = !showExtras_; }
    // "", "D", "I" or "DI" for the delay and the interactions switches.
    std::string_view ExtrasSummary() const;
    std::string_view FoldMarker() const { return showExtras_ ? "▲" : "▼"; }
    // "Animator is null" without an animator, else empty.
    std::string_view AnimatorCheck();
    bool IsAnimatorValid() { return AnimatorCheck().empty(); }
    bool IsDurationEditable();

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnDestroy() override;

protected:
    // Hooks around the animation; the toggle waits for the promises they return.
    virtual Platform::Promise<void> OnPreToggle(bool toggle, bool instantly);
    virtual Platform::Promise<void> OnPostToggle(bool toggle, bool instantly);

private:
    Platform::Promise<void> Animate(bool toggle, bool instantly, float playbackSpeed);
    void LogFailure(const std::exception_ptr& failure) const;

    bool isAnimating_ = false;
    bool isActive_ = true;
    float animationDuration_ = 0.0f;
    AnimatorType animatorType_;
    Platform::Ref<Animator> screenElementAnimator_;
    bool blocksCompletely_ = true;
    float blockDuration_ = 1.0f;
    bool scaledTime_ = true;
    bool hasDelay_ = false;
    float delayShow_ = 0.0f;
    float delayHide_ = 0.0f;
    bool enableInteractions_ = false;
    bool showExtras_ = false;
};

} // namespace Vornkit::Assembly::Screens::Controller
