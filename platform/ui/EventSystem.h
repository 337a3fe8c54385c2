#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

class Canvas;
class Component;
class Engine;
class InputSystem;
class SceneObject;

// Sends this frame's touches to the UI, right after the input system latched them (add it after
// the InputSystem; its constructor refuses an engine without one).
//
// A touch that begins is hit-tested against the UI in draw order, topmost first: root canvases
// from the highest sorting order down, inside each the last sibling first, children before their
// parent. The first enabled raycast-target graphic on an active object whose rectangle holds the
// point is hit; a canvas group that does not block raycasts hides its subtree. The hit swallows
// the touch even when nothing handles it (an invisible full-screen blocker image). The nearest
// object at or above the hit with an active pointer-down handler takes the press and its
// handlers are called; without one, the nearest click handler takes it. When the touch ends, the
// pressing object's pointer-up handlers are called, and its click handlers too when the touch
// ends over an element whose nearest click handler is that same object. A cancelled touch gets
// pointer-up only. Every active component of the target object that implements the handler is
// called, in component order; pointer-up also reaches handlers that were disabled or deactivated
// since the press, so every press ends. Handlers may destroy anything (later handlers of
// destroyed components are skipped).
//
// Steady state: dispatching allocates nothing once its scratch lists have grown.
class EventSystem final : public EngineSystem {
public:
    explicit EventSystem(Engine& engine);

    // The topmost UI object under a screen point that takes touches, or nullptr.
    SceneObject* Raycast(const Vector2& screen);
    // Whether the touch of `fingerId` began on the UI (and has not ended yet).
    bool IsPointerOverUi(int fingerId) const;

    void OnInputPhase() override;

private:
    struct Pointer {
        int fingerId = 0;
        Vector2 pressPosition{0.0f};
        Ref<SceneObject> pressed;
        Ref<SceneObject> hit;
    };

    void Press(const Touch& touch);
    void Release(const Touch& touch, bool mayClick);
    void ReleaseVanishedPointers();
    PointerEventData MakeEventData(const Touch& touch, const Pointer& pointer, SceneObject* hit) const;
    template <typename Handler>
    void Invoke(SceneObject& target, const PointerEventData& data, void (Handler::*method)(const PointerEventData&),
                bool activeOnly);
    SceneObject* RaycastTree(SceneObject& node, const Vector2& screen) const;

    Engine& engine_;
    InputSystem& input_;
    std::vector<Pointer> pointers_;
    std::vector<Canvas*> canvases_;
    std::vector<Ref<Component>> handlers_;
};

} // namespace Platform
