#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backends/web/IWebInputFilter.h"
#include "platform/input/ITouchSource.h"
#include "platform/input/Key.h"
#include "platform/input/ScreenMetrics.h"
#include "platform/math/Vector.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace Platform {

class WebCanvas;

// The page's touches, mouse and keys for the input system. The browser's events arrive between
// frames; what they mean is queued and replayed, in order, when the input system polls.
//
// - Every finger of the browser's touch events becomes a touch with a small id (1, 2, ...: the
//   lowest free one), stable while the finger is down and handed out again only once the input
//   system has dropped the touch that last had it.
// - The mouse is touch 0 while its main button is down (desktop browsers).
// - Positions are pixels of the canvas's drawing buffer, origin at the bottom left.
// - Touches and the wheel over the canvas are kept from the page (no scrolling, no pinch zoom),
//   and so are F1 and F2 (the browser's help and rename).
// - A filter (the debug panel) may take pointer and key events first; see SetFilter.
// - The screen (drawing buffer size, density) is reported at the first poll and after it changed.
class WebTouchSource final : public ITouchSource {
public:
    // Listens on the canvas's element (and the page's keys); `canvas` must outlive this source.
    explicit WebTouchSource(WebCanvas& canvas);
    ~WebTouchSource() override;
    WebTouchSource(const WebTouchSource&) = delete;
    WebTouchSource& operator=(const WebTouchSource&) = delete;

    void Poll(IInputFeed& feed) override;

    // Asks `filter` (null: none) about every pointer and key event first; an event it takes never
    // reaches the game. `filter` must outlive this source or be replaced first.
    void SetFilter(IWebInputFilter* filter) { filter_ = filter; }

    // Fingers and mouse currently down.
    int ActivePointerCount() const { return static_cast<int>(fingers_.size()) + (mouseDown_ ? 1 : 0); }

    // The browser's event handlers (public for emscripten's C callbacks).
    bool OnTouch(int eventType, const EmscriptenTouchEvent& event);
    bool OnMouse(int eventType, const EmscriptenMouseEvent& event);
    bool OnKey(int eventType, const EmscriptenKeyboardEvent& event);

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct Pending {
        Kind kind = Kind::Down;
        int touchId = 0;
        Vector2 position{0.0f};
        Key key = Key::F1;
    };
    struct ActiveFinger {
        long browserId = 0;
        int touchId = 0;
    };
    struct RetiredId {
        int touchId = 0;
        std::int64_t reusableAtPoll = 0;
    };

    Vector2 ToPixels(long targetX, long targetY) const;
    bool Filtered(IWebInputFilter::Phase phase, std::optional<long> finger, long targetX, long targetY) const;
    int ClaimTouchId();
    void Retire(int touchId);
    ActiveFinger* FindFinger(long browserId);

    WebCanvas& canvas_;
    IWebInputFilter* filter_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<Pending> replaying_;
    std::vector<ActiveFinger> fingers_;
    std::vector<RetiredId> retired_;
    bool mouseDown_ = false;
    std::int64_t polls_ = 0;
    ScreenMetrics reported_{0, 0, -1.0f};
};

} // namespace Platform
