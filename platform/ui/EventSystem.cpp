/*
 * Turns the frame's touches into pointer-down, pointer-up and click calls on UI objects. A
 * beginning touch is hit-tested and recorded as a Pointer, which ties the later release to the
 * object that took the press; moves are not dispatched. Releases remove the record first and then
 * call handlers. Handlers may destroy objects or change the UI, so objects are kept as Ref handles
 * across those calls and fetched again afterwards.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"
#include "platform/ui/detail/Behaviours.h"

namespace Platform {
namespace {

// The handler interfaces are separate from Component, so dynamic_cast finds them on whatever
// component implements them.
template <typename Handler>
bool HasActiveHandler(const SceneObject& object) {
    for (const auto& component : UiDetail::Behaviours(object)) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) return true;
    }
    return false;
}

// The nearest object at or above `from` with an active handler of the kind, or nullptr.
template <typename Handler>
SceneObject* HandlerObject(SceneObject* from) {
    for (SceneObject* node = from; node != nullptr; node = node->Parent()) {
        if (HasActiveHandler<Handler>(*node)) return node;
    }
    return nullptr;
}

// Looks at this object's groups only. RaycastTree asks at each level on its way down, which makes
// one group's answer cover its whole subtree.
bool BlocksRaycastsHere(const SceneObject& node) {
    for (const auto& component : UiDetail::Behaviours(node)) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (group != nullptr && group->Enabled() && !group->BlocksRaycasts()) return false;
    }
    return true;
}

} // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine), input_(engine.GetSystem<InputSystem>()) {
    pointers_.reserve(10);
    canvases_.reserve(8);
    handlers_.reserve(8);
}

SceneObject* EventSystem::Raycast(const Vector2& screen) {
    Canvas::RootCanvases(engine_, canvases_);
    // Brings the rectangles up to date with the screen before testing against them. The list is
    // bottom first, hence the reverse walk below.
    for (Canvas* canvas : canvases_) canvas->RefreshLayout();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        if (SceneObject* hit = RaycastTree((*it)->Owner(), screen)) return hit;
    }
    return nullptr;
}

SceneObject* EventSystem::RaycastTree(SceneObject& node, const Vector2& screen) const {
    // Returning before the children are visited is what hides the whole subtree.
    if (!node.ActiveInHierarchy() || !BlocksRaycastsHere(node)) return nullptr;
    const auto& children = node.Children();
    // Children are drawn over their parent, so they are tested first, last sibling foremost. The
    // parent's rectangle is not consulted, so a child reaching outside it can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (SceneObject* hit = RaycastTree(**it, screen)) return hit;
    }
    for (const auto& component : UiDetail::Behaviours(node)) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
        const auto* rect = dynamic_cast<const RectTransform*>(&node.GetTransform());
        if (rect != nullptr && UiSpace::RectangleContainsScreenPoint(*rect, screen)) return &node;
    }
    return nullptr;
}

// Tests the hit rather than the pressed object, so a touch on a graphic without handlers counts as
// well.
bool EventSystem::IsPointerOverUi(int fingerId) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& pointer) { return pointer.fingerId == fingerId && pointer.hit; });
}

void EventSystem::OnInputPhase() {
    for (const Touch& touch : input_.Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(touch);
                break;
            case TouchPhase::Ended:
                Release(touch, true);
                break;
            case TouchPhase::Cancelled:
                Release(touch, false);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
    // Runs after the loop, so pointers whose touch ended normally are already gone and only those
    // missing from the input are cancelled.
    ReleaseVanishedPointers();
}

void EventSystem::Press(const Touch& touch) {
    Release(touch, false); // a finger id pressed twice: the older press ends first
    SceneObject* hit = Raycast(touch.position);
    SceneObject* downTarget = HandlerObject<IPointerDownHandler>(hit);
    // A down handler anywhere above the hit wins over a nearer click handler. If a child handles
    // clicks and its parent handles presses, the parent takes the press, and releasing over the
    // child clicks neither, since the child is not the pressed object.
    SceneObject* pressed = downTarget != nullptr ? downTarget : HandlerObject<IPointerClickHandler>(hit);
    // Recorded even when nothing was hit, and before any handler runs.
    pointers_.push_back(Pointer{touch.fingerId, touch.position, Ref<SceneObject>(pressed), Ref<SceneObject>(hit)});
    if (downTarget == nullptr) return;
    const PointerEventData data = MakeEventData(touch, pointers_.back(), hit);
    Invoke(*downTarget, data, &IPointerDownHandler::OnPointerDown, true);
}

void EventSystem::Release(const Touch& touch, bool mayClick) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a handler that leads to changes in pointers_
    // cannot invalidate what is used below.
    const Pointer pointer = *it;
    pointers_.erase(it);

    // The hit is taken before the up handlers run, so a click is judged by what lay under the
    // finger at release. A cancelled touch needs no hit test.
    SceneObject* hit = mayClick ? Raycast(touch.position) : nullptr;
    const PointerEventData data = MakeEventData(touch, pointer, hit);
    // Every press gets its up, also when its handlers were disabled or deactivated meanwhile (a
    // screen hidden under the finger), so that none stays pressed for ever.
    if (SceneObject* pressed = pointer.pressed.Get()) Invoke(*pressed, data, &IPointerUpHandler::OnPointerUp, false);
    if (!mayClick) return;
    // The up handlers may have destroyed the pressed object or moved the UI: look again.
    SceneObject* pressed = pointer.pressed.Get();
    // The handle gives null if an up handler destroyed the hit object. The search for its click
    // handler then runs on the hierarchy as it is now.
    hit = data.hit.Get();
    if (pressed != nullptr && hit != nullptr && HandlerObject<IPointerClickHandler>(hit) == pressed) {
        Invoke(*pressed, data, &IPointerClickHandler::OnPointerClick, true);
    }
}

void EventSystem::ReleaseVanishedPointers() {
    // The index stays put after a release, because erasing the entry moves the next one into its
    // slot. Press ends an older pointer with the same finger id, so the id finds the right entry.
    for (std::size_t i = 0; i < pointers_.size();) {
        if (input_.FindTouch(pointers_[i].fingerId) != nullptr) {
            ++i;
            continue;
        }
        Touch gone;
        gone.fingerId = pointers_[i].fingerId;
        // Only the press position was kept, so it stands in for the last position of the lost
        // touch.
        gone.position = pointers_[i].pressPosition;
        gone.phase = TouchPhase::Cancelled;
        gone.index = -1;
        Release(gone, false);
    }
}

PointerEventData EventSystem::MakeEventData(const Touch& touch, const Pointer& pointer, SceneObject* hit) const {
    PointerEventData data;
    data.pointerId = touch.fingerId;
    data.touchIndex = touch.index;
    data.phase = touch.phase;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    data.pressPosition = pointer.pressPosition;
    data.pressed = pointer.pressed;
    data.hit = Ref<SceneObject>(hit);
    return data;
}

template <typename Handler>
void EventSystem::Invoke(SceneObject& target, const PointerEventData& data,
                         void (Handler::*method)(const PointerEventData&), bool activeOnly) {
    // Snapshot the handlers as handles: a handler may destroy its object, others, or itself.
    const std::size_t first = handlers_.size();
    for (const auto& component : UiDetail::Behaviours(target)) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr) handlers_.emplace_back(component.get());
    }
    const std::size_t end = handlers_.size();
    // Entries from first to end belong to this call. A nested call made by a handler appends after
    // them and trims back to its own start. Indices are used because such growth may move the
    // vector's storage.
    for (std::size_t i = first; i < end; ++i) {
        Component* component = handlers_[i].Get();
        if (component == nullptr || component->IsDestroying()) continue;
        // Checked just before each call, so a handler that disables a later one also keeps it from
        // being called.
        if (activeOnly && !component->IsActiveAndEnabled()) continue;
        (dynamic_cast<Handler*>(component)->*method)(data);
    }
    handlers_.resize(first);
}

} // namespace Platform
