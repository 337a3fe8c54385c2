/*
 * Shows and hides a screen by running its elements one after another in a promise chain. Toggle
 * guards the entry and blocks input, then runs the pre hook, activation, Show or Hide, release of
 * input and the post hook, in that order. showing_ holds the requested state from the start of a
 * toggle, while animating_ tells whether the run is still busy. Steps may run long after the call,
 * so those that need the screen look it up again through a Watched handle.
 */
#include "library/screens/ScreenController.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "library/promise_tools/PromiseTools.h"
#include "library/screens/ScreenElementController.h"
#include "library/screens/detail/Watched.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"
#include "platform/promise/Promises.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vornkit::Assembly::Screens::Controller {

using Platform::Promise;
using Platform::Ref;

namespace {
constexpr std::string_view kScreen = "screen";
constexpr std::string_view kToggle = "Toggle";

// A hook that throws instead of rejecting still fails through the chain.
template <typename F>
Promise<void> Hook(F&& hook) {
    try {
        return hook();
    } catch (...) {
        return Promise<void>::Rejected(std::current_exception());
    }
}
} // namespace

Promise<void> ScreenController::Toggle(bool toggle, bool instantly, float playbackSpeed) {
    // showing_ already holds the target during a run: while a show is under way, Toggle(true)
    // resolves at once and Toggle(false) is rejected by the next check.
    if (!isActive_ || showing_ == toggle) return Promise<void>::Resolved();
    if (IsAnimating()) {
        return Promise<void>::Rejected(std::runtime_error("Screen " + Owner().Name() + " is still animating."));
    }
    showing_ = toggle;
    animating_ = true;
    ToggleInteractable(false);

    const detail::Watched<ScreenController> self(*this, kScreen);
    // Fetched now because the Catch may run after the screen is gone, when the engine can no
    // longer be reached through it.
    Platform::Log* log = &GetEngine().GetLog();
    // This hook is called directly, not from a Then, so a throw has to become a rejection here;
    // otherwise it would leave Toggle before the Catch is attached, with animating_ still set and
    // input blocked.
    return Hook([&] { return OnPreToggle(toggle, instantly); })
        .Then([self] { self.Require(kToggle).Owner().SetActive(true); })
        .Then([self, toggle, instantly, playbackSpeed] {
            ScreenController& screen = self.Require(kToggle);
            return toggle ? screen.Show(instantly, playbackSpeed) : screen.Hide(instantly, playbackSpeed);
        })
        .Then([self] { self.Require(kToggle).animating_ = false; })
        .Then([self] { self.Require(kToggle).ToggleInteractable(true); })
        .Then([self, toggle, instantly] { return self.Require(kToggle).OnPostToggle(toggle, instantly); })
        .Catch([self, log](std::exception_ptr failure) {
            log->Error(self.Name() + " " + Platform::Promises::ExceptionMessage(failure));
            // A failed toggle must not lock the screen: later toggles are accepted again.
            if (ScreenController* screen = self.Get()) {
                screen->animating_ = false;
                screen->ToggleInteractable(true);
            }
        });
}

Promise<void> ScreenController::Show(bool instantly, float playbackSpeed) {
    // Hides all elements instantly first, so that one whose turn comes late is not on view while
    // earlier ones animate.
    for (const auto& element : screenElementControllers_) {
        if (ScreenElementController* sec = element.Get()) sec->Toggle(false, true, playbackSpeed);
    }
    const detail::Watched<ScreenController> self(*this, kScreen);
    Promise<void> chain = Promise<void>::Resolved();
    for (const auto& element : screenElementControllers_) {
        chain = chain.Then([self, element, instantly, playbackSpeed] {
            ScreenElementController* sec = element.Get();
            if (sec == nullptr) return Promise<void>::Resolved();
            // Can give input back early: with elements A, B, C and the flag on B alone, input is
            // accepted from the start of B's show, though animating_ stays true until C is done.
            if (sec->EnableInteractions()) self.Require(kToggle).ToggleInteractable(true);
            return sec->Toggle(true, instantly, playbackSpeed);
        });
    }
    return chain;
}

Promise<void> ScreenController::Hide(bool instantly, float playbackSpeed) {
    // A copy, so elements registered or removed meanwhile do not change this hide; reversed, A, B,
    // C leave as C, B, A. It is shared because the final wait reads it after this method has
    // returned.
    auto elements = std::make_shared<std::vector<Ref<ScreenElementController>>>(screenElementControllers_);
    if (hideInReverseOrder_) std::reverse(elements->begin(), elements->end());

    const detail::Watched<ScreenController> self(*this, kScreen);
    Promise<void> chain = Promise<void>::Resolved();
    for (const auto& element : *elements) {
        chain = chain.Then([element, instantly, playbackSpeed] {
            ScreenElementController* sec = element.Get();
            return sec != nullptr ? sec->Toggle(false, instantly, playbackSpeed) : Promise<void>::Resolved();
        });
    }
    return chain
        .Then([self, elements] {
            // Deactivation must follow this wait, which may run as a routine on this very screen
            // and would be dropped with its promise pending. Destroyed elements count as finished.
            return Tools::PromiseTools::WaitUntil(self.Require(kToggle), [elements] {
                return std::none_of(elements->begin(), elements->end(),
                                    [](const Ref<ScreenElementController>& e) { return e && e->IsAnimating(); });
            });
        })
        .Then([self] { self.Require(kToggle).Owner().SetActive(false); });
}

void ScreenController::Initialize() {
    showing_ = Owner().ActiveSelf();
    initialized_ = true;
}

void ScreenController::Inject(Platform::Injector& /*injector*/) { Initialize(); }

void ScreenController::OnCreate() {
    // When injection came first, the guard keeps showing_ as it stands, with the effect of toggles
    // made since.
    if (!initialized_) Initialize();
}

Promise<void> ScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (preToggle_.HasSubscribers()) preToggle_.Raise(toggle, instantly);
    return Promise<void>::Resolved();
}

Promise<void> ScreenController::OnPostToggle(bool toggle, bool instantly) {
    if (postToggle_.HasSubscribers()) postToggle_.Raise(toggle, instantly);
    return Promise<void>::Resolved();
}

void ScreenController::ToggleInteractable(bool toggle) {
    if (!blockInputWhileAnimating_) return;
    if (!blockImage_) MakeBlocker();
    Platform::Image& blocker = *blockImage_;
    // Moved on each call, so children added since the last one do not come after the blocker.
    blocker.Owner().SetAsLastSibling();
    blocker.SetEnabled(!toggle);
}

void ScreenController::MakeBlocker() {
    Platform::SceneObject& object = GetScene().CreateObject("Blocker", &Owner());
    auto& rect = Platform::RectTransform::Require(object);
    // Anchors at opposite corners with zero offsets stretch the blocker over its whole parent;
    // alpha 0 keeps it invisible.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    auto& image = object.AddComponent<Platform::Image>();
    image.SetColor(Platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    blockImage_ = &image;
}

bool ScreenController::IsInteractable() const {
    const Platform::Image* blocker = blockImage_.Get();
    return blocker == nullptr || !blocker->Enabled();
}

void ScreenController::Register(ScreenElementController& element, bool registerElement) {
    auto found = std::find(screenElementControllers_.begin(), screenElementControllers_.end(), &element);
    if (registerElement) {
        if (found == screenElementControllers_.end()) screenElementControllers_.emplace_back(&element);
    } else if (found != screenElementControllers_.end()) {
        screenElementControllers_.erase(found);
    }
}

Platform::WaitWhile ScreenController::WaitForCompletion() {
    // Holding a reference lets the wait end when the screen is destroyed.
    const Ref<ScreenController> self(this);
    return Platform::WaitWhile{[self] { return self && self->IsAnimating(); }};
}

void ScreenController::RebuildElementList() {
    screenElementControllers_.clear();
    std::vector<ScreenElementController*> onNode;
    auto visit = [&](auto& self, Platform::SceneObject& node) -> void {
        // An inactive object is skipped with everything below it. The order of this walk, parents
        // before children, becomes the order in which elements are shown.
        if (!node.ActiveSelf()) return;
        // One buffer serves the whole recursion: the loop over it ends before the children are
        // visited and refill it.
        onNode.clear();
        node.GetComponents(onNode);
        for (ScreenElementController* element : onNode) {
            // Leaves elements under a nested screen to that screen.
            if (node.GetComponentInParent<ScreenController>() == this) Register(*element, true);
        }
        for (const auto& child : node.Children()) self(self, *child);
    };
    visit(visit, Owner());
}

// Pressed during a show, this asks for a hide, since showing_ is already true; the rejection is
// then logged by the overload below.
void ScreenController::ToggleButton() { ToggleButton(!showing_, false); }

void ScreenController::ToggleButton(bool toggle, bool instantly) {
    Platform::Log* log = &GetEngine().GetLog();
    Toggle(toggle, instantly, 1.0f).Catch([log](std::exception_ptr failure) {
        log->Error(Platform::Promises::ExceptionMessage(failure));
    });
}

void ScreenController::ReadFields(Platform::FieldReader& fields) {
    fields("screenElementControllers", screenElementControllers_)("hideInReverseOrder", hideInReverseOrder_)(
        "blockInputWhileAnimating", blockInputWhileAnimating_);
}

} // namespace Vornkit::Assembly::Screens::Controller
