#pragma once

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Button;
class Component;
class Transform;
} // namespace Platform

namespace Vornkit::Assembly::Screens::detail {

// What the two responsive buttons share: their subscription to the UI button on their object,
// and the press punch of the scale.
class ButtonPunch {
public:
    // Subscribes owner->onClick to the click of the button on the owner's object, if it has one.
    template <typename C>
    void Subscribe(C& owner, void (C::*onClick)());
    template <typename C>
    void Unsubscribe(C& owner, void (C::*onClick)());

    // Completes a running punch (the scale snaps back to rest), then punches the scale by 0.3 on
    // every axis over 0.4 s with 10 oscillations and elasticity 1.
    void Punch(Platform::Transform& transform, bool ignoreTimeScale);
    const Platform::Tween& GetTween() const { return tween_; }

private:
    static Platform::Button* ButtonOn(Platform::Component& owner);

    Platform::Ref<Platform::Button> button_;
    Platform::Tween tween_;
};

} // namespace Vornkit::Assembly::Screens::detail

#include "platform/ui/Button.h"

namespace Vornkit::Assembly::Screens::detail {

template <typename C>
void ButtonPunch::Subscribe(C& owner, void (C::*onClick)()) {
    button_ = ButtonOn(owner);
    if (Platform::Button* button = button_.Get()) button->Clicked().Subscribe(&owner, onClick);
}

template <typename C>
void ButtonPunch::Unsubscribe(C& owner, void (C::*onClick)()) {
    if (Platform::Button* button = button_.Get()) button->Clicked().Unsubscribe(&owner, onClick);
}

} // namespace Vornkit::Assembly::Screens::detail
