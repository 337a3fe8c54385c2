/*
 * Runs one element's show or hide as a chain of promises and looks after the animator that plays
 * it. Toggle runs the pre-hook, then Animate, and separately builds the promise the caller waits
 * on, which ends with the post-hook. The design-time methods turn the stored animator type into a
 * component through the registry, and Animate later plays that same component. The object's own
 * active flag serves as the shown state, so a successful hide has to end by clearing it.
 */
#include "library/screens/ScreenElementController.h"

#include <stdexcept>

#include "library/extensions/Promises.h"
#include "library/promise_tools/PromiseTools.h"
#include "library/screens/AbstractScreenElementAnimator.h"
#include "library/screens/ScreenController.h"
#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "library/screens/detail/Watched.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/promise/Promises.h"

namespace Vornkit::Assembly::Screens::Controller {

using Platform::Promise;

namespace {
constexpr std::string_view kAnimatorIsNull = "Animator is null";
}

// With blocksCompletely off, a block duration of 0.3, playbackSpeed 2 and a show delay of 0.5, the
// post-hook of a show starts after about 0.3 / 2 + 0.5 = 0.65 seconds, given a pre-hook that
// resolves at once. An instant toggle skips both the block time and the delay.
Promise<void> ScreenElementController::Toggle(bool toggle, bool instantly, float playbackSpeed) {
    Platform::SceneObject& object = Owner();
    // A hide keeps this flag true until its animation has ended, so the flag turns false at the
    // end of a hide but true at the start of a show.
    if (object.ActiveSelf() == toggle) return Promise<void>::Resolved();
    if (!isActive_ || !Enabled()) {
        object.SetActive(false);
        return Promise<void>::Resolved();
    }
    // A show needs the object active before the hook and the animator run; for a hide it is active
    // already.
    object.SetActive(true);
    isAnimating_ = true;

    // The callbacks below may run after the element is gone, so they reach it through this watch
    // instead of capturing this.
    const detail::Watched<ScreenElementController> self(*this, "screen element");
    const Promise<void> hook = OnPreToggle(toggle, instantly);
    const Promise<void> animation = hook.Then([self, toggle, instantly, playbackSpeed] {
                                            return self.Require("Toggle").Animate(toggle, instantly, playbackSpeed);
                                        })
                                        .Finally([self] {
                                            // Also after a failure, so a screen's hide never waits for ever.
                                            if (ScreenElementController* element = self.Get())
                                                element->isAnimating_ = false;
                                        });

    // By default the caller waits for the whole animation, and its failure travels along this
    // promise to the handler at the end.
    Promise<void> wait = animation;
    if (!blocksCompletely_ && !instantly) {
        // The hook is part of the wait, so the post-hook cannot start before the pre-hook has
        // resolved, even when the block time is shorter.
        wait = Promise<void>::All(
            {hook, Tools::PromiseTools::Duration(GetEngine(), blockDuration_ / playbackSpeed, scaledTime_)});
        // The screen no longer waits for this animation, so its failure is reported here.
        animation.Catch([self](std::exception_ptr failure) {
            if (ScreenElementController* element = self.Get()) element->LogFailure(failure);
        });
    }
    if (hasDelay_ && !instantly) {
        wait = Miscellaneous::ExtensionMethods::Promises::Duration(wait, GetEngine(), toggle ? delayShow_ : delayHide_,
                                                                   scaledTime_);
    }
    const Promise<void> result =
        wait.Then([self, toggle, instantly] { return self.Require("Toggle").OnPostToggle(toggle, instantly); });
    // The handler sits on a side branch: it logs the failure, while the returned promise still
    // rejects for the caller.
    result.Catch([self](std::exception_ptr failure) {
        if (ScreenElementController* element = self.Get()) element->LogFailure(failure);
    });
    return result;
}

Promise<void> ScreenElementController::Animate(bool toggle, bool instantly, float playbackSpeed) {
    Animator* animator = ScreenElementAnimator();
    // Toggle calls this inside a Then callback, so the exception becomes a rejection that is
    // logged like an animator's own failure.
    if (animator == nullptr) throw std::runtime_error(std::string(kAnimatorIsNull));
    const detail::Watched<ScreenElementController> self(*this, "screen element");
    return animator->Toggle(toggle, instantly, playbackSpeed).Then([self, toggle] {
        ScreenElementController& element = self.Require("Toggle");
        // Cleared before the object is deactivated, so code that runs on deactivation already sees
        // the element at rest. After a failed animation this callback is skipped and the object
        // stays active.
        element.isAnimating_ = false;
        if (!toggle) element.Owner().SetActive(false);
    });
}

void ScreenElementController::LogFailure(const std::exception_ptr& failure) const {
    Platform::Log& log = GetEngine().GetLog();
    log.Error("Error in " + Owner().Name() + ":", &Owner());
    log.Error(Platform::Promises::ExceptionMessage(failure), &Owner());
}

Promise<void> ScreenElementController::OnPreToggle(bool /*toggle*/, bool /*instantly*/) {
    return Promise<void>::Resolved();
}

Promise<void> ScreenElementController::OnPostToggle(bool /*toggle*/, bool /*instantly*/) {
    return Promise<void>::Resolved();
}

void ScreenElementController::ToggleRegistration(bool registerElement) {
    if (ScreenController* screen = Owner().GetComponentInParent<ScreenController>()) {
        screen->Register(*this, registerElement);
    }
}

void ScreenElementController::SetDelays(float show, float hide) {
    delayShow_ = show;
    delayHide_ = hide;
}

ScreenElementController::Animator* ScreenElementController::ScreenElementAnimator() {
    // The lookup runs again whenever the reference is empty, so an animator added to the object
    // later is still found.
    if (!screenElementAnimator_) screenElementAnimator_ = GetComponent<Animator>();
    return screenElementAnimator_.Get();
}

void ScreenElementController::SetAnimatorType(AnimatorType type) {
    animatorType_ = std::move(type);
    OnPickedAnimator();
}

void ScreenElementController::Reset() {
    animationDuration_ = 0.3f;
    blockDuration_ = 0.3f;
    // If no kind has this title, the stored type is kept and the pick below works from that.
    if (const auto* scale = ScreenElementAnimatorRegistry::Of(GetEngine()).FindByTitle("Scale")) {
        animatorType_ = scale->type;
    }
    OnPickedAnimator();
    ToggleRegistration(true);
}

// Reads the type stored in animatorType_, so callers set that field first. An animator that
// already fits is left in place with its settings.
void ScreenElementController::OnPickedAnimator() {
    const auto& registry = ScreenElementAnimatorRegistry::Of(GetEngine());
    const ScreenElementAnimatorRegistry::Kind* chosen = registry.Find(animatorType_);
    Animator* current = ScreenElementAnimator();
    // Kinds are compared by address, as both pointers come from the same registry list. The null
    // test on chosen matters: an unknown type and an animator of an unregistered class would both
    // give nullptr and wrongly count as a match.
    if (current != nullptr && chosen != nullptr && registry.KindOf(*current) == chosen) return;
    if (current != nullptr) GetEngine().DestroyImmediate(*current);
    // Emptied so that the reference does not keep naming the destroyed animator when no new one is
    // made.
    screenElementAnimator_ = nullptr;
    if (chosen != nullptr) CreateAnimator();
}

// Adds an animator without removing an existing one; OnPickedAnimator clears the old one before
// calling this.
void ScreenElementController::CreateAnimator() {
    const ScreenElementAnimatorRegistry::Kind* chosen =
        ScreenElementAnimatorRegistry::Of(GetEngine()).Find(animatorType_);
    if (chosen == nullptr) return;
    Animator& animator = chosen->add(Owner());
    screenElementAnimator_ = &animator;
    animator.OnConstructed();
}

std::vector<AnimatorType> ScreenElementController::GetScreenElementAnimators() const {
    std::vector<AnimatorType> types;
    for (const auto& kind : ScreenElementAnimatorRegistry::Of(GetEngine()).Kinds()) types.push_back(kind.type);
    return types;
}

std::string_view ScreenElementController::ExtrasSummary() const {
    if (hasDelay_ && enableInteractions_) return "DI";
    if (hasDelay_) return "D";
    if (enableInteractions_) return "I";
    return "";
}

std::string_view ScreenElementController::AnimatorCheck() {
    return ScreenElementAnimator() == nullptr ? kAnimatorIsNull : std::string_view();
}

// Without an animator the duration stays editable, since nothing overrides it.
bool ScreenElementController::IsDurationEditable() {
    Animator* animator = ScreenElementAnimator();
    return animator == nullptr || !animator->OverridesAnimationDuration();
}

void ScreenElementController::Inject(Platform::Injector& /*injector*/) {}

void ScreenElementController::ReadFields(Platform::FieldReader& fields) {
    // The strings are the keys of the stored data, so renaming one loses the saved value. The
    // active switch, the animating flag and the fold state are not read and start from their
    // defaults.
    fields("animationDuration", animationDuration_)("animatorType", animatorType_)(
        "screenElementAnimator", screenElementAnimator_)("blocksCompletely", blocksCompletely_)(
        "blockDuration", blockDuration_)("scaledTime", scaledTime_)("hasDelay", hasDelay_)("delayShow", delayShow_)(
        "delayHide", delayHide_)("enableInteractions", enableInteractions_);
}

// Takes the element off its screen's list, so that later toggles of the screen do not reach a
// destroyed element.
void ScreenElementController::OnDestroy() { ToggleRegistration(false); }

} // namespace Vornkit::Assembly::Screens::Controller
