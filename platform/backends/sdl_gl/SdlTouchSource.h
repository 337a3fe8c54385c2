#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include "platform/backends/sdl_gl/ISdlEventSink.h"
#include "platform/input/ITouchSource.h"
#include "platform/input/Key.h"
#include "platform/input/ScreenMetrics.h"
#include "platform/math/Vector.h"

namespace Platform {

// The window's touches, mouse and keys for the input system. Sits among the window's event sinks
// (it only watches: it never consumes an event) and is the input system's touch source: what the
// sink saw since the last frame is replayed, in order, when the input system polls.
//
// - Finger events become touches with small ids (1, 2, ... : the lowest free one), stable while
//   the finger is down. An id is handed out again only once the input system has dropped the
//   touch that last had it, so two touches never merge.
// - The mouse is touch 0 while its left button is held.
// - Events SDL made up from the other kind are skipped, so nothing counts twice: mouse events
//   from touches (`which == SDL_TOUCH_MOUSEID`) and finger events from the mouse
//   (`touchId == SDL_MOUSE_TOUCHID`).
// - Positions are pixels of the window's drawable, origin at the bottom left.
// - The screen (drawable size, density) is reported at the first poll and after every resize.
// - Losing focus or being minimised cancels the touches that are down and releases held keys.
//
// Events of other windows are ignored. Steady state: no heap allocation once the queues have grown.
class SdlTouchSource final : public ITouchSource, public ISdlEventSink {
public:
    // Follows `window`, which must outlive this source.
    explicit SdlTouchSource(SDL_Window* window);

    // Records what the event means for touches, keys and the screen; never consumes it.
    bool OnSdlEvent(const SDL_Event& event) override;
    // Replays what was recorded since the previous poll.
    void Poll(IInputFeed& feed) override;

    // The screen as last reported (drawable pixels, density).
    const ScreenMetrics& Screen() const { return screen_; }
    // Touches currently down, the mouse included.
    int ActivePointerCount() const { return static_cast<int>(fingers_.size()) + (mouseDown_ ? 1 : 0); }

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp, Screen };
    struct Pending {
        Kind kind = Kind::Down;
        int touchId = 0;
        Vector2 position{0.0f};
        Key key = Key::F1;
        ScreenMetrics screen;
    };
    struct ActiveFinger {
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
        int touchId = 0;
    };
    struct RetiredId {
        int touchId = 0;
        // The first poll at which the input system no longer lists the touch.
        std::int64_t reusableAtPoll = 0;
    };

    bool IsOurs(Uint32 windowId) const;
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnMouseButton(const SDL_MouseButtonEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);
    void OnFinger(const SDL_TouchFingerEvent& event);
    void OnKey(const SDL_KeyboardEvent& event);
    void RefreshSizes();
    void CancelEverything();

    Vector2 FromWindowPoint(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;
    ActiveFinger* FindFinger(SDL_TouchID device, SDL_FingerID finger);
    int TakeFreeId();
    void Retire(int touchId);
    void Queue(Kind kind, int touchId, const Vector2& position) {
        pending_.push_back({kind, touchId, position, Key::F1, {}});
    }

    SDL_Window* window_;
    Uint32 windowId_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    ScreenMetrics screen_;
    std::vector<Pending> pending_;
    std::vector<ActiveFinger> fingers_;
    std::vector<RetiredId> retired_;
    bool mouseDown_ = false;
    std::array<bool, kKeyCount> keysHeld_{};
    std::int64_t polls_ = 0;
};

} // namespace Platform
