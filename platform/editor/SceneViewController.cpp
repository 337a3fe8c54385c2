/*
 * Runs pointer, wheel, touch and key input through one gesture state, so that a press is a click,
 * a camera move or a handle drag but never two at once. PointerDown opens a gesture, PointerMove
 * decides what an undecided press becomes and feeds it, and PointerUp closes it, reporting a click
 * or a finished edit through the hooks. The selection is not stored here: it is asked for through
 * a hook whenever it is needed. Two gestures that end early wait for the release, so the pointer
 * still held down does nothing more.
 */
#include "platform/editor/SceneViewController.h"

#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {
namespace {

// What F frames around an object that shows nothing, in world units.
constexpr float kEmptyObjectSize = 0.5f;

// Leaves the bounds empty until something is found, so the caller can tell "shows nothing" apart
// and no default box at the origin is merged in. An inactive object leaves out its children too.
void EncapsulateShown(const SceneObject& object, std::optional<Bounds>& bounds) {
    if (!object.ActiveInHierarchy()) return;
    const auto add = [&bounds](const Bounds& box) {
        if (bounds) {
            bounds->Encapsulate(box);
        } else {
            bounds = box;
        }
    };
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) add(renderer->WorldBounds());
        if (const auto* collider = dynamic_cast<const Collider*>(component.get())) add(collider->WorldBounds());
    }
    for (const auto& child : object.Children()) EncapsulateShown(*child, bounds);
}

} // namespace

SceneViewController::SceneViewController(EditorCamera& camera, Hooks hooks)
    : SceneViewController(camera, std::move(hooks), Settings{}) {}

// The camera is kept by reference and must outlive the controller.
SceneViewController::SceneViewController(EditorCamera& camera, Hooks hooks, Settings settings)
    : camera_(camera), hooks_(std::move(hooks)), settings_(settings) {}

void SceneViewController::ScaleSizes(float factor) {
    // Written this way round, the test refuses NaN as well as zero and negatives. Factors multiply
    // up: two calls with 2 take 6 click pixels to 24.
    if (!(factor > 0.0f)) return;
    handle_.ScaleSizes(factor);
    settings_.clickPixels *= factor;
}

SceneObject* SceneViewController::Selected() const { return hooks_.selection ? hooks_.selection() : nullptr; }

void SceneViewController::PointerDown(const Vector2& screen, Button button, bool shift) {
    // A second button pressed during a gesture is ignored, so the first one's button, shift and
    // start point stay valid.
    if (gesture_ != Gesture::Idle) return;
    pressedAt_ = screen;
    lastPointer_ = screen;
    button_ = button;
    shift_ = shift;
    const Platform::Camera* camera = camera_.GetCamera();
    SceneObject* selected = Selected();
    // The handle is tried before anything else, so it can be grabbed even where another object
    // lies under the pointer.
    if (button == Button::Left && camera != nullptr && selected != nullptr &&
        handle_.BeginDrag(*camera, selected->GetTransform(), screen)) {
        gesture_ = Gesture::Handle;
        return;
    }
    gesture_ = Gesture::Pressed;
}

void SceneViewController::PointerMove(const Vector2& screen) {
    const Vector2 delta = screen - lastPointer_;
    lastPointer_ = screen;
    const Platform::Camera* camera = camera_.GetCamera();
    switch (gesture_) {
        case Gesture::Idle: {
            SceneObject* selected = Selected();
            hovered_ = camera != nullptr && selected != nullptr
                           ? handle_.PartAt(*camera, selected->GetTransform(), screen)
                           : HandlePart::None;
            return;
        }
        case Gesture::Handle:
            if (camera != nullptr) handle_.Drag(*camera, screen);
            return;
        case Gesture::Pressed:
            // At the default of 6, a pointer 6 pixels from the press is still a click; beyond that
            // the press becomes a camera move and cannot turn back into a click.
            if (glm::length(screen - pressedAt_) <= settings_.clickPixels) return;
            // Shift matters only for the left button; the right one orbits either way. The gesture
            // must be set before MoveCamera, which acts on it.
            gesture_ = button_ == Button::Middle || (button_ == Button::Left && shift_) ? Gesture::Pan : Gesture::Orbit;
            // The travel since the press counts too, so that the view keeps up with the pointer.
            MoveCamera(screen - pressedAt_);
            return;
        case Gesture::Orbit:
        case Gesture::Pan:
            MoveCamera(delta);
            return;
        case Gesture::TwoFingers:
        case Gesture::WaitForRelease:
            return;
    }
}

void SceneViewController::MoveCamera(const Vector2& pixels) {
    if (gesture_ == Gesture::Orbit) camera_.Orbit(pixels);
    if (gesture_ == Gesture::Pan) camera_.Pan(pixels);
}

void SceneViewController::PointerUp(const Vector2& screen) {
    const Gesture gesture = gesture_;
    // Reset before the hooks run, so a hook that calls back in finds no gesture in progress.
    gesture_ = Gesture::Idle;
    if (gesture == Gesture::Handle) {
        // EndDrag runs even without a commit hook, so the handle does not stay in its drag. An
        // edit whose target is gone is dropped.
        if (const auto edit = handle_.EndDrag(); edit && hooks_.commit) {
            if (Transform* target = edit->target.Get()) hooks_.commit(target->Owner(), edit->before, edit->after);
        }
    } else if (gesture == Gesture::Pressed && button_ == Button::Left) {
        Click(screen);
    }
}

void SceneViewController::Click(const Vector2& screen) {
    const Platform::Camera* camera = camera_.GetCamera();
    if (camera == nullptr || scene_ == nullptr || !hooks_.select) return;
    const ScenePicker::Hit hit = picker_.Pick(*scene_, camera->ScreenPointToRay(screen));
    // A miss passes nullptr, which clears the selection.
    hooks_.select(hit.selection);
}

void SceneViewController::Wheel(float steps) {
    // Zooming during a handle drag would change the view the drag is measured in.
    if (gesture_ != Gesture::Handle) camera_.Zoom(steps);
}

void SceneViewController::TwoFingers(const Vector2& first, const Vector2& second) {
    if (gesture_ == Gesture::Handle) return;
    const Vector2 midpoint = (first + second) * 0.5f;
    const float span = glm::length(second - first);
    // The first call only records the midpoint and span, as there is nothing earlier to compare
    // with; panning now would jump from a stale midpoint.
    if (gesture_ != Gesture::TwoFingers) {
        gesture_ = Gesture::TwoFingers;
    } else {
        camera_.Pan(midpoint - lastMidpoint_);
        // Spans of a pixel or less would give huge or undefined ratios. Going from 100 to 150
        // pixels pinches by 1.5.
        if (lastSpan_ > 1.0f && span > 1.0f) camera_.Pinch(span / lastSpan_);
    }
    lastMidpoint_ = midpoint;
    lastSpan_ = span;
}

void SceneViewController::Cancel() {
    handle_.CancelDrag();
    gesture_ = Gesture::Idle;
    hovered_ = HandlePart::None;
}

void SceneViewController::TwoFingersUp() {
    // PointerUp leaves this state for Idle without a click, since only a Pressed gesture clicks.
    if (gesture_ == Gesture::TwoFingers) gesture_ = Gesture::WaitForRelease;
}

bool SceneViewController::KeyDown(Key key) {
    switch (key) {
        case Key::W:
            handle_.SetMode(HandleMode::Move);
            return true;
        case Key::E:
            handle_.SetMode(HandleMode::Turn);
            return true;
        case Key::R:
            handle_.SetMode(HandleMode::Scale);
            return true;
        case Key::F:
            FrameSelection();
            return true;
        case Key::Escape:
            // Without a drag Escape is reported as unused, leaving it to the caller.
            if (gesture_ != Gesture::Handle) return false;
            handle_.CancelDrag();
            // The button is still down; waiting keeps further moves and the release from acting.
            gesture_ = Gesture::WaitForRelease;
            return true;
        default:
            return false;
    }
}

void SceneViewController::FrameSelection() {
    if (const SceneObject* selected = Selected()) camera_.Frame(BoundsOf(*selected));
}

HandlePart SceneViewController::HighlightedPart() const {
    if (handle_.IsDragging()) return handle_.DraggedPart();
    // The hovered part is refreshed only while idle, so it is hidden during camera moves, when it
    // may be out of date.
    return gesture_ == Gesture::Idle ? hovered_ : HandlePart::None;
}

Bounds SceneViewController::BoundsOf(const SceneObject& object) {
    std::optional<Bounds> bounds;
    EncapsulateShown(object, bounds);
    // Only mesh renderers and colliders count, so an object with just a light gets the small box
    // below.
    if (bounds) return *bounds;
    return Bounds(object.GetTransform().Position(), Vector3(kEmptyObjectSize));
}

} // namespace Platform
