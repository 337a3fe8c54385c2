#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/IInputFeed.h"
#include "platform/input/ITouchSource.h"
#include "platform/input/Key.h"
#include "platform/input/ScreenMetrics.h"
#include "platform/input/Touch.h"

namespace Platform {

class Engine;

// This frame's touches, keys and screen, latched from the backend's touch source at the start of
// every frame (the input phase) and unchanged until the next frame.
//
// A touch is listed from the frame its finger goes down (Began) to the frame it is lifted (Ended)
// or taken away (Cancelled), and is gone the frame after. A finger that goes down and up between
// two frames is still seen: Began in one frame, Ended in the next. Touches are listed in the
// order their fingers went down. A key pressed and released between two frames is likewise down
// for one frame and released in the next.
//
// Steady state: latching allocates nothing once the lists have grown to the largest touch count.
class InputSystem final : public EngineSystem, private IInputFeed {
public:
    explicit InputSystem(ScreenMetrics screen = {});
    ~InputSystem() override;

    // Replaces the source; nullptr leaves the system without one. Touches still down are cancelled
    // and held keys released in the next frame.
    void SetSource(std::unique_ptr<ITouchSource> source);
    // Makes a source of type T owned by this system and returns it.
    template <typename T, typename... Args>
    T& UseSource(Args&&... args) {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *source;
        SetSource(std::move(source));
        return ref;
    }
    ITouchSource* Source() const { return source_.get(); }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index` of this frame's list; std::out_of_range outside 0..TouchCount()-1.
    const Touch& GetTouch(int index) const;
    std::span<const Touch> Touches() const { return touches_; }
    // The touch of a finger this frame, or nullptr.
    const Touch* FindTouch(int fingerId) const;

    const ScreenMetrics& Screen() const { return screen_; }

    // Held this frame.
    bool GetKey(Key key) const;
    // Went down this frame.
    bool GetKeyDown(Key key) const;
    // Was released this frame.
    bool GetKeyUp(Key key) const;

    // The screen of the engine's input system, or the default screen when it has none.
    static ScreenMetrics ScreenOf(const Engine& engine);

    void OnInputPhase() override;

private:
    struct FingerSlot {
        int fingerId = 0;
        Vector2 position{0.0f};
        Vector2 previousPosition{0.0f};
        TouchPhase phase = TouchPhase::Began;
        bool beganThisFrame = false;
        bool lifted = false;
        bool cancelled = false;
        // Lifted in the frame it began: reported as ended in the next frame.
        bool endDeferred = false;
    };
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool releaseDeferred = false;
    };

    void FingerDown(int fingerId, const Vector2& position) override;
    void FingerMoved(int fingerId, const Vector2& position) override;
    void FingerUp(int fingerId, const Vector2& position) override;
    void FingerCancelled(int fingerId) override;
    void KeyDown(Key key) override;
    void KeyUp(Key key) override;
    void ScreenChanged(const ScreenMetrics& screen) override;

    void BeginFrame();
    void ResolvePhases();
    FingerSlot* FindSlot(int fingerId);
    KeyState& StateOf(Key key);
    const KeyState& StateOf(Key key) const;

    std::unique_ptr<ITouchSource> source_;
    ScreenMetrics screen_;
    std::vector<FingerSlot> slots_;
    std::vector<Touch> touches_;
    std::array<KeyState, kKeyCount> keys_{};
    // Some key was pressed or released since the last frame began: only then are they all settled.
    bool keysToSettle_ = false;
};

} // namespace Platform
