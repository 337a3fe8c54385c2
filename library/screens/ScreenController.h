#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/di/Injectable.h"
#include "platform/events/Event.h"
#include "platform/promise/Promise.h"

namespace Platform {
class FieldReader;
class Image;
} // namespace Platform

namespace Vornkit::Assembly::Screens::Controller {

class ScreenElementController;

// One UI panel whose elements show one after another and hide (by default) in reverse order.
// Toggle activates the panel's object, plays its elements, and after a hide deactivates it. While
// a toggle runs, an invisible full-screen blocker swallows touches until an element frees input
// (EnableInteractions) or the toggle ends. Derived screens extend OnPreToggle/OnPostToggle.
class ScreenController : public Platform::Component, public Platform::Injectable {
public:
    // The groups the settings appear under in the editor.
    static constexpr std::string_view DesignTab = "Design";
    static constexpr std::string_view ToolsTab = "Tools";

    // Raised by the base hooks with (toggle, instantly).
    using ToggleEvent = Platform::Event<bool, bool>;

    // Shows (toggle) or hides the screen; `instantly` skips every animation and completes within
    // the call; playbackSpeed divides every element's durations. Resolves at once when the screen
    // is inactive (IsActive false) or already in the requested state. While a toggle animates, a
    // new one is rejected with "Screen <name> is still animating." and changes nothing. A failure
    // inside the toggle is logged as "<name> <failure>" and the promise still resolves.
    Platform::Promise<void> Toggle(bool toggle, bool instantly = false, float playbackSpeed = 1.0f);

    // Sets IsShowing from whether the screen's object is itself active. The container calls it
    // when it injects the screen; a screen made without one initialises itself on creation.
    void Initialize();

    // Blocker off (toggle) or on; nothing when blockInputWhileAnimating is false. The blocker is
    // made on first use and always moved above the screen's other children.
    void ToggleInteractable(bool toggle);
    // Adds an element at the end of the list (once), or removes it.
    void Register(ScreenElementController& element, bool registerElement);
    // A routine wait that lasts while the screen animates.
    Platform::WaitWhile WaitForCompletion();

    // Design time: lists again every element on the screen's active object or its active
    // descendants, in hierarchy order, whose nearest screen is this one.
    void RebuildElementList();
    // Design-time action: toggles towards the other state; a failure goes to the error log.
    void ToggleButton();
    void ToggleButton(bool toggle, bool instantly);

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active) { isActive_ = active; }
    // The state the last accepted toggle asked for (already the target while it runs).
    bool IsShowing() const { return showing_; }
    virtual bool IsAnimating() const { return animating_; }
    // True without a blocker or while it is off.
    bool IsInteractable() const;
    // "Play ► hide" while showing, else "Play ► show".
    std::string_view PlayButtonText() const { return showing_ ? "Play ► hide" : "Play ► show"; }

    bool HideInReverseOrder() const { return hideInReverseOrder_; }
    void SetHideInReverseOrder(bool reverse) { hideInReverseOrder_ = reverse; }
    bool BlockInputWhileAnimating() const { return blockInputWhileAnimating_; }
    void SetBlockInputWhileAnimating(bool block) { blockInputWhileAnimating_ = block; }
    const std::vector<Platform::Ref<ScreenElementController>>& ScreenElementControllers() const {
        return screenElementControllers_;
    }
    // The blocker's image, once it is made.
    Platform::Image* BlockImage() const { return blockImage_.Get(); }

    ToggleEvent& PreToggle() { return preToggle_; }
    ToggleEvent& PostToggle() { return postToggle_; }

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;

protected:
    // The base hooks raise PreToggle/PostToggle and resolve at once; an override does its own
    // work, then calls the base.
    virtual Platform::Promise<void> OnPreToggle(bool toggle, bool instantly);
    virtual Platform::Promise<void> OnPostToggle(bool toggle, bool instantly);

private:
    Platform::Promise<void> Show(bool instantly, float playbackSpeed);
    Platform::Promise<void> Hide(bool instantly, float playbackSpeed);
    void MakeBlocker();

    bool isActive_ = true;
    std::vector<Platform::Ref<ScreenElementController>> screenElementControllers_;
    bool hideInReverseOrder_ = true;
    bool blockInputWhileAnimating_ = true;
    bool showing_ = false;
    bool animating_ = false;
    bool initialized_ = false;
    Platform::Ref<Platform::Image> blockImage_;
    ToggleEvent preToggle_;
    ToggleEvent postToggle_;
};

} // namespace Vornkit::Assembly::Screens::Controller
