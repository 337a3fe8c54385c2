#pragma once

#include <functional>
#include <optional>

#include "platform/editor/EditorCamera.h"
#include "platform/editor/ScenePicker.h"
#include "platform/editor/TransformHandle.h"
#include "platform/editor/TransformPose.h"
#include "platform/input/Key.h"
#include "platform/math/Vector.h"

namespace Platform {

class Scene;
class SceneObject;

// What the editor's scene view does with the pointer, the wheel, two fingers and keys, whatever
// window they come from: a press goes to the selected object's handle when it lands on one, else a
// press and release that stays within a few pixels is a click that picks (or clears) the
// selection, and anything else moves the free camera: the left or right button orbits, the middle
// button or the left with shift pans, the wheel zooms, two fingers pan and pinch.
//
// Keys: W, E and R choose the move, turn and scale handles; F frames the selection; Escape cancels
// a handle drag and puts the object back. A finished drag is handed to `commit` once, as the local
// pose before and after; during the drag the live object shows it.
//
// Points are screen pixels from the bottom left, as the camera's.
class SceneViewController {
public:
    enum class Button { Left, Middle, Right };
    struct Hooks {
        // The object selected now (nullptr: none).
        std::function<SceneObject*()> selection;
        // A click chose an object, or nothing (nullptr).
        std::function<void(SceneObject*)> select;
        // A handle drag finished: one edit of `object`'s local pose.
        std::function<void(SceneObject& object, const TransformPose& before, const TransformPose& after)> commit;
    };
    struct Settings {
        // A press that travels further than this is a drag, not a click.
        float clickPixels = 6.0f;
    };

    SceneViewController(EditorCamera& camera, Hooks hooks);
    SceneViewController(EditorCamera& camera, Hooks hooks, Settings settings);

    // Grows what is measured in pixels (the handle, how far a click may travel) by `factor`.
    void ScaleSizes(float factor);
    // The scene clicks pick in (nullptr: none).
    void SetScene(const Scene* scene) { scene_ = scene; }
    TransformHandle& Handle() { return handle_; }
    const TransformHandle& Handle() const { return handle_; }
    ScenePicker& Picker() { return picker_; }
    EditorCamera& Camera() { return camera_; }

    void PointerDown(const Vector2& screen, Button button, bool shift = false);
    void PointerMove(const Vector2& screen);
    void PointerUp(const Vector2& screen);
    // Wheel steps, positive away from the user (zooms in).
    void Wheel(float steps);
    // Forgets any press or drag in progress, putting a dragged object back (the window lost the
    // pointer, or the view is handed over to play).
    void Cancel();
    // Two fingers down: both positions at every move. The first call starts the gesture (ending a
    // press or camera drag of one pointer; ignored during a handle drag); TwoFingersUp ends it, and
    // the finger left on the glass moves nothing until PointerUp.
    void TwoFingers(const Vector2& first, const Vector2& second);
    void TwoFingersUp();
    // True when the key meant something here.
    bool KeyDown(Key key);

    // The object selected now (nullptr: none).
    SceneObject* Selected() const;
    // The handle part under the pointer (or being dragged), for drawing.
    HandlePart HighlightedPart() const;
    bool IsDraggingHandle() const { return handle_.IsDragging(); }
    // The world box the F key frames: the selection's renderers and colliders, or a small box at its
    // position when it shows nothing.
    static Bounds BoundsOf(const SceneObject& object);

private:
    enum class Gesture { Idle, Pressed, Orbit, Pan, Handle, TwoFingers, WaitForRelease };

    void MoveCamera(const Vector2& pixels);
    void Click(const Vector2& screen);
    void FrameSelection();

    EditorCamera& camera_;
    Hooks hooks_;
    Settings settings_;
    TransformHandle handle_;
    ScenePicker picker_;
    const Scene* scene_ = nullptr;

    Gesture gesture_ = Gesture::Idle;
    Button button_ = Button::Left;
    bool shift_ = false;
    Vector2 pressedAt_{0.0f};
    Vector2 lastPointer_{0.0f};
    HandlePart hovered_ = HandlePart::None;
    Vector2 lastMidpoint_{0.0f};
    float lastSpan_ = 0.0f;
};

} // namespace Platform
