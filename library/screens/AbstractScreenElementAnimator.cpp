/*
 * Runs the part of a show or hide that animators share: one-time initialisation, cancelling the
 * previous run, the promise of the current run and the switch of the idle loop afterwards. Toggle
 * hands over to the derived Show or Hide, and the run counts as ended when Finish is called; until
 * then its promise stays pending and the idle loop is not switched. The playback speed is stored
 * per run and divides the element's duration.
 */
#include "library/screens/AbstractScreenElementAnimator.h"

#include <stdexcept>

#include "library/screens/AbstractIdleAnimation.h"
#include "library/screens/ScaleIdleAnimation.h"
#include "library/screens/ScreenElementController.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace Vornkit::Assembly::Screens::Animators::Abstract {

using Platform::Promise;

Promise<void> AbstractScreenElementAnimator::Toggle(bool toggle, bool instantly, float playbackSpeed) {
    try {
        Initialize();
        Cancel();
        // Has to be stored before Show or Hide, because RealAnimationDuration divides by it when
        // they work out their timing.
        playbackSpeed_ = playbackSpeed;
        promise_ = Promise<void>();
        // Shares its state with promise_, so Finish settles it, and it still belongs to this run
        // if a later Toggle replaces the member.
        const Promise<void> run = promise_;
        if (toggle)
            Show(instantly);
        else
            Hide(instantly);
        // The run may end after the animator has been destroyed; the reference is then empty and
        // the continuation does nothing.
        const Platform::Ref<AbstractScreenElementAnimator> self(this);
        return run.Then([self, toggle] {
            if (AbstractScreenElementAnimator* animator = self.Get()) {
                if (AbstractIdleAnimation* idle = animator->IdleAnimation()) idle->Toggle(toggle);
            }
        });
    } catch (...) {
        return Promise<void>::Rejected(std::current_exception());
    }
}

void AbstractScreenElementAnimator::Initialize() {
    if (initialized_) return;
    OnInitialize();
    // Set only once OnInitialize has returned, so an initialisation that throws is tried again at
    // the next call.
    initialized_ = true;
}

void AbstractScreenElementAnimator::OnInitialize() {
    transform_ = dynamic_cast<Platform::RectTransform*>(&GetTransform());
    if (AbstractIdleAnimation* idle = IdleAnimation()) idle->Initialize();
}

void AbstractScreenElementAnimator::Finish() {
    // A second Finish in the same run finds the promise settled and does nothing.
    if (promise_.IsPending()) promise_.Resolve();
}

AbstractScreenElementAnimator::ScreenElementController* AbstractScreenElementAnimator::GetScreenElementController() {
    if (!screenElementController_) screenElementController_ = GetComponent<ScreenElementController>();
    return screenElementController_.Get();
}

Platform::RectTransform* AbstractScreenElementAnimator::Transform() {
    if (Platform::RectTransform* stored = transform_.Get()) return stored;
    // Covers calls made before Initialize; the result is not stored.
    return dynamic_cast<Platform::RectTransform*>(&GetTransform());
}

Platform::RectTransform& AbstractScreenElementAnimator::RequireRect() {
    if (Platform::RectTransform* rect = Transform()) return *rect;
    throw std::runtime_error("'" + Owner().Name() + "' has no RectTransform to animate");
}

float AbstractScreenElementAnimator::RealAnimationDuration() {
    ScreenElementController* element = GetScreenElementController();
    const float duration = element != nullptr ? element->AnimationDuration() : 0.0f;
    // The speed must not be zero. A duration of 0.5 at speed 2 gives 0.25, and without an element
    // the result is 0.
    return duration / playbackSpeed_;
}

bool AbstractScreenElementAnimator::ScaledTime() {
    ScreenElementController* element = GetScreenElementController();
    return element == nullptr || element->ScaledTime();
}

void AbstractScreenElementAnimator::SetIdleAnimation(AbstractIdleAnimation* idle) { idleAnimation_ = idle; }

void AbstractScreenElementAnimator::SetIdleAnimationType(IdleAnimationTypes type) {
    idleAnimationType_ = type;
    OnIdleAnimationTypeChanged();
}

void AbstractScreenElementAnimator::OnIdleAnimationTypeChanged() {
    // The old loop is stopped while it is still referenced, since both cases below may replace or
    // drop the reference.
    if (AbstractIdleAnimation* idle = IdleAnimation()) idle->Toggle(false);
    switch (idleAnimationType_) {
        case IdleAnimationTypes::None:
            if (AbstractIdleAnimation* idle = IdleAnimation()) GetEngine().DestroyImmediate(*idle);
            idleAnimation_ = nullptr;
            break;
        case IdleAnimationTypes::Scale: {
            using Animations::Implementations::ScaleIdleAnimation;
            // An existing scale animation is reused, so choosing Scale twice does not add a second
            // one.
            auto* scale = GetComponent<ScaleIdleAnimation>();
            idleAnimation_ = scale != nullptr ? scale : &Owner().AddComponent<ScaleIdleAnimation>();
            break;
        }
    }
}

void AbstractScreenElementAnimator::ReadFields(Platform::FieldReader& fields) {
    // Writes the field directly rather than through SetIdleAnimationType, so loading neither adds
    // nor destroys an idle animation.
    fields.ReadEnum("idleAnimationType", idleAnimationType_,
                    {{"None", IdleAnimationTypes::None}, {"Scale", IdleAnimationTypes::Scale}});
    fields("idleAnimation", idleAnimation_);
}

} // namespace Vornkit::Assembly::Screens::Animators::Abstract
