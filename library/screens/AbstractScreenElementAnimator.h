#pragma once

#include "library/screens/IdleAnimationTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/promise/Promise.h"

namespace Platform {
class FieldReader;
class RectTransform;
} // namespace Platform

namespace Vornkit::Assembly::Screens::Controller {
class ScreenElementController;
}

namespace Vornkit::Assembly::Screens::Animations::Abstract {
class AbstractIdleAnimation;
}

namespace Vornkit::Assembly::Screens::Animators::Abstract {

// Moves one screen element in and out. Toggle returns a promise that resolves when the animation
// has ended (at once for an instant toggle); after a show it starts the element's idle animation,
// after a hide it stops it. A new toggle cancels the running animation where it stands, and the
// promise of the cancelled run stays pending.
//
// The resting place of an element is wherever it stands at its first toggle (see OnInitialize).
class AbstractScreenElementAnimator : public Platform::Component {
public:
    using ScreenElementController = Controller::ScreenElementController;
    using AbstractIdleAnimation = Animations::Abstract::AbstractIdleAnimation;

    // Plays the show (toggle) or the hide. A failure in initialisation or in the animation's
    // start is returned as a rejected promise.
    Platform::Promise<void> Toggle(bool toggle, bool instantly, float playbackSpeed);
    // Runs OnInitialize once.
    void Initialize();
    // Stops the running animation without finishing it.
    virtual void Cancel() {}
    // Resolves the promise of the running toggle.
    void Finish();
    // Called once when an element adds this animator at design time.
    virtual void OnConstructed() {}
    // Whether the animator decides its duration itself (no kind of the library does).
    virtual bool OverridesAnimationDuration() const { return false; }

    // The element on this object, looked up on first use.
    ScreenElementController* GetScreenElementController();
    // The element's rect transform: the stored one, else the object's (nullptr when it has none).
    Platform::RectTransform* Transform();
    // The element's animation duration divided by the current playback speed.
    float RealAnimationDuration();
    // Whether the element's durations follow the time scale (true without an element).
    bool ScaledTime();

    IdleAnimationTypes IdleAnimationType() const { return idleAnimationType_; }
    // Keeps the idle animation in line with the new type (OnIdleAnimationTypeChanged).
    void SetIdleAnimationType(IdleAnimationTypes type);
    AbstractIdleAnimation* IdleAnimation() const { return idleAnimation_.Get(); }
    void SetIdleAnimation(AbstractIdleAnimation* idle);
    // Design time: stops a running idle loop, then removes the idle animation (None) or takes the
    // object's scale idle animation, adding one if there is none (Scale).
    void OnIdleAnimationTypeChanged();

    void ReadFields(Platform::FieldReader& fields);

protected:
    // Takes the rect transform and initialises the idle animation; derived classes then record
    // their resting values.
    virtual void OnInitialize();
    virtual void Show(bool instantly) = 0;
    virtual void Hide(bool instantly) = 0;
    // The element's rect transform; std::runtime_error naming the object when it has none.
    Platform::RectTransform& RequireRect();

    float playbackSpeed_ = 1.0f;

private:
    IdleAnimationTypes idleAnimationType_ = IdleAnimationTypes::None;
    Platform::Ref<AbstractIdleAnimation> idleAnimation_;
    Platform::Ref<ScreenElementController> screenElementController_;
    Platform::Promise<void> promise_;
    Platform::Ref<Platform::RectTransform> transform_;
    bool initialized_ = false;
};

} // namespace Vornkit::Assembly::Screens::Animators::Abstract
